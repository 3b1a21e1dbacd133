// The two layouts whose arrangement follows the room they get: an edit
// panel's fields with the window's buttons below or beside them, and a
// group's fields with their row captions beside or above the rows. Either
// shows everything where its room allows, and scrolls (in a scroll area)
// or claims more height (in a splitter) where it does not.

#include "support/uifixture.h"

#include "ui/editpanellayout.h"
#include "ui/fieldgridlayout.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

void settle() {
  for (int pass = 0; pass < 3; ++pass) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

// A widget's rectangle in another's coordinates.
QRect placeIn(const QWidget* w, const QWidget* ancestor) {
  return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// A window's edit panel in a resizable scroll area, as the dictionaries
// have it: rows of captioned fields and four buttons.
struct EditPanel {
  explicit EditPanel(int fieldRows) {
    scroll.setWidgetResizable(true);
    scroll.setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    layout = new TEditPanelLayout(content);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    fields = new QWidget(content);
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < fieldRows; ++r)
      form->addRow(new QLabel("Наименование:", fields), new QLineEdit(fields));
    layout->SetFields(fields);
    for (const char* caption : {"Добавить", "Изменить", "ОК", "Отмена"}) {
      auto* button = new QPushButton(QString::fromUtf8(caption), content);
      buttons.push_back(button);
      layout->AddButton(button);
    }
    scroll.setWidget(content);
  }

  void show(int width, int height) {
    scroll.resize(width, height);
    scroll.show();
    settle();
  }

  // The room an arrangement needs, from the controls' own sizes.
  QSize button() const { return buttons.front()->sizeHint(); }
  QSize fieldsSize() const { return fields->sizeHint(); }
  int designedHeight() const { return 2 + fieldsSize().height() + 4 + button().height() + 2; }

  bool allShown() const {
    const QRect view = scroll.viewport()->rect();
    bool shown = view.contains(placeIn(fields, scroll.viewport()));
    for (QPushButton* b : buttons)
      shown = shown && view.contains(placeIn(b, scroll.viewport()));
    return shown;
  }
  bool overlaps() const {
    const QRect f = placeIn(fields, scroll.widget());
    for (QPushButton* b : buttons)
      if (f.intersects(placeIn(b, scroll.widget())))
        return true;
    return false;
  }

  QScrollArea scroll;
  TEditPanelLayout* layout;
  QWidget* fields;
  std::vector<QPushButton*> buttons;
};

} // namespace

class AdaptiveLayoutTest : public UiTest {};

TEST_F(AdaptiveLayoutTest, ButtonsStandInARowBelowTheFieldsWhenThePanelHoldsThem) {
  EditPanel panel(2);
  panel.show(600, panel.designedHeight() + 20);
  EXPECT_EQ(panel.layout->ButtonRowsBeside(), 0);
  const QRect fields = placeIn(panel.fields, panel.scroll.widget());
  for (QPushButton* b : panel.buttons) {
    EXPECT_EQ(b->y(), panel.buttons.front()->y());
    EXPECT_GT(b->y(), fields.bottom());
  }
  // The row keeps to the right.
  EXPECT_EQ(placeIn(panel.buttons.back(), panel.scroll.viewport()).right(),
            panel.scroll.viewport()->width() - 1 - 4);
  EXPECT_TRUE(panel.allShown());
  EXPECT_FALSE(panel.scroll.verticalScrollBar()->isVisible());
}

// A panel one or two fields high: the buttons go beside the fields, in as
// many rows as the height holds, and everything is in view without
// scrolling.
struct BesideCase {
  int fieldRows;
  int rowsOfButtons; // beside the fields: 1 (a row) or 2 (two by two)
};

class ButtonsBeside : public AdaptiveLayoutTest,
                      public ::testing::WithParamInterface<BesideCase> {};

TEST_P(ButtonsBeside, APanelTooLowForTheRowPutsTheButtonsBesideTheFields) {
  EditPanel panel(GetParam().fieldRows);
  const int rows = GetParam().rowsOfButtons;
  const QSize b = panel.button();
  const int cols = 4 / rows;
  const int block = cols * b.width() + (cols - 1) * 4;
  const int height = std::max(rows * b.height() + (rows - 1) * 4, panel.fieldsSize().height()) + 4;
  // Wide enough for the fields and this block of buttons, not for a wider one.
  const int width = 8 + panel.fields->minimumSizeHint().width() + 4 + block + 10;
  ASSERT_LT(height, panel.designedHeight());
  panel.show(width, height);
  EXPECT_EQ(panel.layout->ButtonRowsBeside(), rows);
  EXPECT_FALSE(panel.overlaps());
  for (QPushButton* b : panel.buttons)
    EXPECT_GT(b->x(), panel.fields->geometry().right());
  EXPECT_TRUE(panel.allShown());
  EXPECT_FALSE(panel.scroll.verticalScrollBar()->isVisible());
  EXPECT_FALSE(panel.scroll.horizontalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonsBeside,
                         ::testing::Values(BesideCase{1, 1}, BesideCase{2, 2}));

TEST_F(AdaptiveLayoutTest, APanelTooSmallForAnyArrangementScrollsAndOverlapsNothing) {
  EditPanel panel(3);
  panel.show(160, 40);
  EXPECT_TRUE(panel.scroll.verticalScrollBar()->isVisible());
  EXPECT_GT(panel.scroll.verticalScrollBar()->maximum(), 0);
  EXPECT_FALSE(panel.overlaps());
  // Made large again, it shows everything as designed.
  panel.show(600, panel.designedHeight() + 40);
  EXPECT_EQ(panel.layout->ButtonRowsBeside(), 0);
  EXPECT_TRUE(panel.allShown());
  EXPECT_FALSE(panel.scroll.verticalScrollBar()->isVisible());
}

TEST_F(AdaptiveLayoutTest, ButtonsAloneFormABlockWhereTheRowIsTooWide) {
  QWidget pane;
  auto* layout = new TEditPanelLayout(&pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  std::vector<QPushButton*> buttons;
  for (const char* caption : {"Добавить", "Изменить", "Отменить", "OK"}) {
    buttons.push_back(new QPushButton(QString::fromUtf8(caption), &pane));
    layout->AddButton(buttons.back());
  }
  const QSize b = buttons.front()->sizeHint();
  pane.resize(2 * b.width() + 4 + 6, 200);
  pane.show();
  settle();
  EXPECT_EQ(layout->ButtonRowsBeside(), 2);
  EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
  EXPECT_EQ(buttons[2]->y(), buttons[3]->y());
  EXPECT_GT(buttons[2]->y(), buttons[0]->y());
  for (QPushButton* button : buttons)
    EXPECT_TRUE(pane.rect().contains(button->geometry()));
  pane.resize(4 * b.width() + 12, 200);
  settle();
  EXPECT_EQ(layout->ButtonRowsBeside(), 0);
  EXPECT_EQ(buttons[0]->y(), buttons[3]->y());
}

// ---- captioned rows of fields ----

namespace {

// A group as the per-type editors build it: row captions, column headers
// and cells of caption, control and suffix.
struct FieldGroup {
  FieldGroup() : owned(std::make_unique<QWidget>()), group(*owned) {
    layout = new TFieldGridLayout(&group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->SetHeader(0, new QLabel("часов", &group));
    layout->SetHeader(1, new QLabel("лет", &group));
    const char* captions[] = {"Этапы в эксплуатации, ресурс (часов):",
                              "Этапы в эксплуатации, срок службы (лет):"};
    for (int r = 0; r < 2; ++r) {
      auto* caption = new QLabel(QString::fromUtf8(captions[r]), &group);
      rowCaptions.push_back(caption);
      layout->SetRowCaption(r, caption);
      for (int c = 0; c < 2; ++c) {
        auto* edit = new QLineEdit(&group);
        edit->setMinimumWidth(70);
        edits.push_back(edit);
        layout->SetCell(r, c, TFieldGridLayout::kControl, edit);
      }
      layout->SetCell(r, 1, TFieldGridLayout::kSuffix, new QLabel("...", &group));
    }
  }

  std::unique_ptr<QWidget> owned; // until a parent takes it
  QWidget& group;
  TFieldGridLayout* layout;
  std::vector<QLabel*> rowCaptions;
  std::vector<QLineEdit*> edits;
};

} // namespace

TEST_F(AdaptiveLayoutTest, RowCaptionsStandBesideTheirRowsWhereTheWidthHoldsThem) {
  FieldGroup g;
  g.group.resize(g.layout->sizeHint().width() + 40, g.layout->sizeHint().height());
  g.group.show();
  settle();
  EXPECT_FALSE(g.layout->CaptionsAbove());
  for (int r = 0; r < 2; ++r) {
    const QLabel* caption = g.rowCaptions[r];
    for (int c = 0; c < 2; ++c) {
      const QLineEdit* edit = g.edits[r * 2 + c];
      EXPECT_GT(edit->x(), caption->geometry().right());
      EXPECT_TRUE(caption->geometry().intersects(QRect(0, edit->y(), 10000, edit->height())));
    }
  }
  // Empty parts take no room: the second edit follows the first after one
  // gap, and the edits share the width left over.
  EXPECT_EQ(g.edits[1]->x(), g.edits[0]->geometry().right() + 1 + 4);
  EXPECT_NEAR(g.edits[0]->width(), g.edits[1]->width(), 1);
  EXPECT_GE(g.rowCaptions[0]->width(), g.rowCaptions[0]->sizeHint().width());
}

TEST_F(AdaptiveLayoutTest, ANarrowGroupPutsTheCaptionsAboveTheirRowsAndNeedsMoreHeight) {
  FieldGroup g;
  const int wide = g.layout->sizeHint().width();
  const int narrow = wide - g.rowCaptions[1]->sizeHint().width() / 2;
  EXPECT_GT(g.layout->heightForWidth(narrow), g.layout->heightForWidth(wide));
  EXPECT_LT(g.layout->minimumSize().width(), narrow);
  g.group.resize(narrow, g.layout->heightForWidth(narrow));
  g.group.show();
  settle();
  EXPECT_TRUE(g.layout->CaptionsAbove());
  for (int r = 0; r < 2; ++r) {
    const QRect caption = g.rowCaptions[r]->geometry();
    EXPECT_GE(caption.width(), g.rowCaptions[r]->sizeHint().width());
    for (int c = 0; c < 2; ++c)
      EXPECT_GT(g.edits[r * 2 + c]->y(), caption.bottom());
  }
  for (QWidget* w : g.group.findChildren<QWidget*>())
    EXPECT_TRUE(g.group.rect().contains(w->geometry())) << w->metaObject()->className();
}

// A splitter reads only minimum sizes: the group's minimum height follows
// the width it was given, so when the window narrows the pane grows to hold
// the captions above their rows.
TEST_F(AdaptiveLayoutTest, InASplitterTheGroupClaimsTheHeightItsWidthNeeds) {
  QSplitter splitter(Qt::Vertical);
  splitter.setChildrenCollapsible(false);
  FieldGroup g;
  splitter.addWidget(g.owned.release());
  splitter.addWidget(new QWidget);
  const int wide = g.layout->sizeHint().width();
  const int narrow = wide - g.rowCaptions[1]->sizeHint().width() / 2;
  splitter.resize(wide, 400);
  splitter.setSizes({g.layout->heightForWidth(wide), 1000});
  splitter.show();
  settle();
  ASSERT_FALSE(g.layout->CaptionsAbove());
  EXPECT_LT(g.group.height(), g.layout->heightForWidth(narrow));

  splitter.resize(narrow, 400);
  settle();
  EXPECT_TRUE(g.layout->CaptionsAbove());
  EXPECT_GE(g.group.height(), g.layout->heightForWidth(narrow));
  for (QLineEdit* edit : g.edits)
    EXPECT_TRUE(g.group.rect().contains(edit->geometry()));
}
