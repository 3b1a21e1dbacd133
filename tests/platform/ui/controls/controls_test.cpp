// The smaller controls: digit-only edit, edit with a right button, list box in
// columns, header strip with its popup, popup menus, collapsible type bar.
#include "errors.h"
#include "ui/application.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/edit.h"
#include "ui/controls/framebar.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/listbox.h"
#include "ui/controls/popupmenu.h"
#include "ui/exceptionguard.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Delivers pending deferred deletions now. The QPointer checks can then see objects the controls
// scheduled for deletion, which would otherwise stay alive until the event loop runs.
void runDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(NumbersOnlyEdit, RefusesAnythingButDigitsFromTheUser) {
  TEdit edit;
  edit.SetNumbersOnly(true);
  // The letters, the minus and the space are dropped key by key, and only the digits remain.
  QTest::keyClicks(&edit, QStringLiteral("12a-3 4"));
  EXPECT_EQ(edit.Text(), QStringLiteral("1234"));

  QApplication::clipboard()->setText(QStringLiteral("5x"));
  // A paste that holds any non-digit is refused whole rather than filtered, so "5x" adds nothing,
  // not even the 5.
  edit.paste();
  EXPECT_EQ(edit.Text(), QStringLiteral("1234"));
  QApplication::clipboard()->setText(QStringLiteral("56"));
  edit.paste();
  EXPECT_EQ(edit.Text(), QStringLiteral("123456"));

  edit.SetNumbersOnly(false);
  // Turning the mode off lets letters in again and keeps the text already there.
  QTest::keyClicks(&edit, QStringLiteral("a"));
  EXPECT_EQ(edit.Text(), QStringLiteral("123456a"));
}

TEST(ButtonedEdit, ButtonSwitchesBetweenAddAndDeleteImagesAndReportsClicks) {
  TButtonedEdit edit;
  edit.resize(200, 26);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  QToolButton* button = edit.RightButton();
  ASSERT_EQ(edit.findChild<QToolButton*>(QStringLiteral("RightButton")), button);
  // Inside the right end, and the text stops before it.
  EXPECT_LE(button->geometry().right(), edit.width());
  EXPECT_GT(button->geometry().left(), edit.width() / 2);
  // A margin at least as wide as the button keeps typed text from running under it.
  EXPECT_GE(edit.textMargins().right(), button->width());

  // Compares rendered pixels, because the image index alone would not show that the icon really
  // changed.
  const auto pixels = [&] { return button->icon().pixmap(16, 16).toImage(); };
  EXPECT_EQ(edit.RightButtonImageIndex(), TButtonedEdit::AddImage);
  const QImage addImage = pixels();
  edit.SetRightButtonImageIndex(TButtonedEdit::DeleteImage);
  const QImage deleteImage = pixels();
  EXPECT_NE(addImage, deleteImage);
  edit.SetRightButtonImageIndex(TButtonedEdit::AddImage);
  // Going back to the add image gives the same pixels as at first, so each index maps to one fixed
  // image.
  EXPECT_EQ(pixels(), addImage);

  int clicks = 0;
  edit.SetOnRightButtonClick([&] {
    ++clicks;
    // The handler changes the image itself; the check after the click shows that a change made
    // inside the handler sticks.
    edit.SetRightButtonImageIndex(TButtonedEdit::DeleteImage);
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit.RightButtonImageIndex(), TButtonedEdit::DeleteImage);

  edit.SetRightButtonVisible(false);
  // Hiding the button gives its margin back to the text.
  EXPECT_EQ(edit.textMargins().right(), 0);
}

TEST(ListBox, ItemsFlowDownThenIntoTheNextColumn) {
  TListBox list;
  list.resize(300, 120);
  for (int i = 0; i < 30; ++i)
    list.AddItem(QStringLiteral("Место %1").arg(i));
  list.SetColumns(3);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  // Lets the list lay out its items before their visual rectangles are read.
  QApplication::processEvents();

  const QRect first = list.visualItemRect(list.item(0));
  const QRect second = list.visualItemRect(list.item(1));
  EXPECT_EQ(second.left(), first.left());
  EXPECT_GT(second.top(), first.top());
  // The first item that no longer fits under the others starts column two,
  // a third of the width to the right.
  int nextColumn = 1;
  // Walks down the first column until an item's left edge moves.
  while (nextColumn < list.Count() &&
         list.visualItemRect(list.item(nextColumn)).left() == first.left())
    ++nextColumn;
  ASSERT_LT(nextColumn, list.Count());
  const QRect top2 = list.visualItemRect(list.item(nextColumn));
  EXPECT_EQ(top2.top(), first.top());
  // Each column is the viewport width divided by three, in integers, so a viewport 297 wide puts
  // column two 99 pixels right.
  EXPECT_EQ(top2.left() - first.left(), list.viewport()->width() / 3);

  EXPECT_EQ(list.Items().size(), 30);
  list.DeleteItem(0);
  // Deleting shifts the later items up, so index 0 now holds the former second item.
  EXPECT_EQ(list.Item(0), QStringLiteral("Место 1"));
  list.SetItemIndex(2);
  EXPECT_EQ(list.ItemIndex(), 2);
  list.SetItemIndex(-1);
  // -1 clears the selection and reads back as -1.
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItems({QStringLiteral("а"), QStringLiteral("б")});
  EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("а"), QStringLiteral("б")}));
}

TEST(PopupMenu, ChoosingAnItemLeavesTheCheckToItsHandler) {
  TPopupMenu menu;
  TMenuItem* r1 = menu.AddItem(QStringLiteral("r1"), QStringLiteral("Авиаремонтные предприятия"));
  TMenuItem* r2 = menu.AddItem(QStringLiteral("r2"), QStringLiteral("Состояние"));
  // The separator counts as an item, so Count is 4 and index 2 is the line.
  TMenuItem* line = menu.AddSeparator();
  TMenuItem* n2 = menu.AddItem(QStringLiteral("N2"), QStringLiteral("Восстановить умолчания"));
  EXPECT_EQ(menu.Count(), 4);
  EXPECT_EQ(menu.FindItem(QStringLiteral("N2")), n2);
  EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("r2")), r2);
  EXPECT_TRUE(line->isSeparator());
  EXPECT_EQ(menu.Items(1), r2);
  // An index past the end gives nullptr rather than throwing.
  EXPECT_EQ(menu.Items(9), nullptr);

  // The windows' column menu: the handler flips the check itself.
  std::vector<QString> clicked;
  const auto columnMenuClick = [&](TMenuItem* sender) {
    clicked.push_back(sender->Name());
    sender->SetChecked(!sender->Checked());
  };
  r1->SetOnClick(columnMenuClick);
  r2->SetOnClick(columnMenuClick);
  r1->SetChecked(true);
  r2->SetChecked(false);
  EXPECT_TRUE(r1->isChecked());
  EXPECT_FALSE(r2->isCheckable()); // no empty box beside unchecked items

  // Click runs the handler without toggling the check. Each flip seen here is made by the handler.
  r1->Click();
  EXPECT_FALSE(r1->Checked());
  r2->Click();
  EXPECT_TRUE(r2->Checked());
  // isChecked agrees with Checked once the handler checks r2, so the item has become checkable.
  EXPECT_TRUE(r2->isChecked());
  EXPECT_EQ(clicked, (std::vector<QString>{QStringLiteral("r1"), QStringLiteral("r2")}));

  // Without a handler a checked item stays checked; AutoCheck toggles.
  n2->SetChecked(true);
  n2->Click();
  EXPECT_TRUE(n2->Checked());
  n2->SetAutoCheck(true);
  n2->Click();
  EXPECT_FALSE(n2->Checked());

  r1->SetEnabled(false);
  // A disabled item ignores Click, so the handler is not called a third time.
  r1->Click();
  EXPECT_EQ(clicked.size(), 2u);
}

TEST(PopupMenu, ShownMenuTriggersTheItemChosenWithTheKeyboard) {
  TPopupMenu menu;
  int popups = 0;
  menu.SetOnPopup([&] { ++popups; });
  QString chosen;
  menu.AddItem(QStringLiteral("MnHide"), QStringLiteral("Скрыть колонку"),
               [&](TMenuItem* sender) { chosen = sender->Name(); });
  menu.Popup(100, 100);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  // OnPopup fires once for the showing.
  EXPECT_EQ(popups, 1);
  QTest::keyClick(&menu, Qt::Key_Down);
  // Down moves to the only item and Return triggers it, which also closes the menu.
  QTest::keyClick(&menu, Qt::Key_Return);
  EXPECT_EQ(chosen, QStringLiteral("MnHide"));
  EXPECT_FALSE(menu.isVisible());
}

TEST(HeaderControl, SectionsAndAPopupOnTheRightButton) {
  TPopupMenu menu;
  menu.AddItem(QStringLiteral("r1"), QStringLiteral("Авиаремонтные предприятия"));
  int popups = 0;
  menu.SetOnPopup([&] { ++popups; });

  THeaderControl header;
  header.AddSection(QStringLiteral("Сохраненные авиаремонтные предприятия"), 250);
  header.AddSection(QStringLiteral("лет"), 60);
  header.SetPopupMenu(&menu);
  header.resize(400, header.sizeHint().height());
  header.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));

  EXPECT_EQ(header.SectionCount(), 2);
  EXPECT_EQ(header.SectionText(0), QStringLiteral("Сохраненные авиаремонтные предприятия"));
  header.SetSectionText(1, QStringLiteral("часов"));
  EXPECT_EQ(header.SectionText(1), QStringLiteral("часов"));
  EXPECT_EQ(header.SectionWidth(1), 60);
  EXPECT_EQ(header.SectionAt(10), 0);
  EXPECT_EQ(header.SectionAt(260), 1);
  // SectionAt maps an x pixel to a section. With widths 250 and 60, pixels 0 to 249 are section 0
  // and 250 to 309 are section 1. Anything at 310 or beyond gives -1.
  EXPECT_EQ(header.SectionAt(350), -1);
  // A section that does not exist throws the program's Exception instead of reading empty.
  EXPECT_THROW(header.SectionText(2), Exception);

  QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_EQ(popups, 0);
  QTest::mouseClick(&header, Qt::RightButton, {}, QPoint(20, 5));
  // Only the right button opens the popup, which runs its OnPopup event.
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(menu.isVisible());
  // Hidden here so that no open popup outlives the test.
  menu.hide();
}

class FrameBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    bar = std::make_unique<TsFrameBar>();
    bar->resize(200, 400);
    // The create-frame callback counts its calls and records the item it served. This lets the
    // tests see that frames are made lazily and for the right owner.
    types = bar->AddItem(QStringLiteral("Типы воздушных судов"), [this](TsTitleItem* item) {
      ++made;
      auto* frame = new QLabel(QStringLiteral("frame %1").arg(made));
      frame->setObjectName(QStringLiteral("frTipVS"));
      lastOwner = item;
      return frame;
    });
    // Added without a callback, so opening it makes no frame.
    other = bar->AddItem(QStringLiteral("Корвел несущих винтов"));
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
  }

  std::unique_ptr<TsFrameBar> bar;
  TsTitleItem* types = nullptr;
  TsTitleItem* other = nullptr;
  TsTitleItem* lastOwner = nullptr;
  int made = 0;
};

TEST_F(FrameBarTest, FrameIsMadeOnTheFirstOpeningOnly) {
  EXPECT_EQ(made, 0);
  // Adding the item made nothing; the frame waits for the first opening.
  EXPECT_EQ(types->Frame(), nullptr);

  QTest::mouseClick(types->TitleButton(), Qt::LeftButton);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(types->Opened());
  EXPECT_EQ(lastOwner, types);
  QWidget* frame = types->Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  // The frame lives under its title item, so it goes when the item goes.
  EXPECT_TRUE(types->isAncestorOf(frame));
  EXPECT_EQ(bar->OpenedIndex(), 0);

  QTest::mouseClick(types->TitleButton(), Qt::LeftButton);
  EXPECT_FALSE(types->Opened());
  EXPECT_FALSE(frame->isVisible());
  bar->OpenItem(0);
  // Closing only hid the frame, so reopening reuses it and the callback count stays at 1.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(types->Frame(), frame);

  // Opening another item closes this one (one open item at a time).
  bar->OpenItem(1);
  EXPECT_FALSE(types->Opened());
  EXPECT_EQ(bar->OpenedIndex(), 1);
  EXPECT_EQ(other->Frame(), nullptr); // no create-frame event: no frame
}

TEST_F(FrameBarTest, RebuildingMakesANewFrame) {
  bar->OpenItem(0);
  QPointer<QWidget> first = types->Frame();
  // Rebuilding calls the callback again for a fresh frame.
  types->RecreateFrame();
  EXPECT_EQ(made, 2);
  EXPECT_NE(types->Frame(), first.data());
  runDeferredDeletes();
  // The old frame is gone only after the deferred deletions run.
  EXPECT_TRUE(first.isNull());

  // As a window's refresh does: clear the bar and add its items again.
  QPointer<QWidget> second = types->Frame();
  QPointer<TsTitleItem> oldItem = types;
  // The count drops at once, but the widgets die only with the deferred deletions.
  bar->ClearItems();
  EXPECT_EQ(bar->Count(), 0);
  runDeferredDeletes();
  EXPECT_TRUE(second.isNull());
  EXPECT_TRUE(oldItem.isNull());
  // Indexing an empty bar throws.
  EXPECT_THROW(bar->Items(0), Exception);
}

TEST(ControlEvents, FailingHandlersAreReportedAndLeaveTheControlAsItWas) {
  TApplication app;
  TApplication::SetCurrent(&app);
  QStringList errors;
  // Control events route a handler's exception to the current application's handler, so the test
  // goes on and collects each message.
  app.SetExceptionHandler([&](std::exception_ptr e) { errors << ExceptionMessage(e); });

  TPopupMenu menu;
  TMenuItem* item = menu.AddItem(QStringLiteral("r1"), QStringLiteral("Состояние"),
                                 [](TMenuItem*) { throw Exception(QStringLiteral("меню")); });
  item->SetChecked(true);
  item->Click();
  // The throwing handler leaves the check as it was.
  EXPECT_TRUE(item->Checked());

  TButtonedEdit edit;
  edit.SetOnRightButtonClick([] { throw Exception(QStringLiteral("кнопка")); });
  // The throwing click handler is caught; it shows up only in the collected messages.
  QTest::mouseClick(edit.RightButton(), Qt::LeftButton);

  TsFrameBar bar;
  TsTitleItem* types =
      bar.AddItem(QStringLiteral("Типы воздушных судов"),
                  [](TsTitleItem*) -> QWidget* { throw Exception(QStringLiteral("рамка")); });
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  QTest::mouseClick(types->TitleButton(), Qt::LeftButton);
  EXPECT_FALSE(types->Opened());
  // A failing create-frame callback leaves the item closed and without a frame.
  EXPECT_EQ(types->Frame(), nullptr);

  // One message per failure, in the order the events ran.
  EXPECT_EQ(errors, (QStringList{"меню", "кнопка", "рамка"}));
  // Clears the current application so later code does not report into this one after it is
  // destroyed.
  TApplication::SetCurrent(nullptr);
}

} // namespace
