// Every book the module exports, opened as a new user first meets it: at
// its default size (no "SCALE" and no stored sizes in the settings), on Qt's
// offscreen platform with its stock font, a per-type book on a type that has
// data. Nothing a user reads or clicks may be cut: every visible button,
// check box and label shows its whole text inside what its window shows,
// every visible edit, list and spin box is wholly in view, and every
// visible column of a grid shows its whole title.

#include "support/modulefixture.h"

#include "common/formlayout.h"
#include "common/fratipvs.h"
#include "common/korform.h"
#include "common/layoutdefaults.h"
#include "common/tipvsform.h"
#include "entry/windows.h"
#include "ini/inifile.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/maskedit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace korvel;

namespace {

// The loaders that take more than the host's application, with the
// arguments each is opened with here; a window added to that list needs a
// line here, or its test fails saying so.
using SpecialLoader = void (*)(void* symbol, TApplication* app);
void openCatalogue(void* symbol, TApplication* app) {
  using Catalogue = void (*)(TApplication*, const char16_t*, void*, void*);
  reinterpret_cast<Catalogue>(symbol)(app, u"2", nullptr, nullptr);
}
const std::map<std::string, std::vector<SpecialLoader>>& specialLoaders() {
  using TextLoader = void (*)(TApplication*, const char16_t*);
  static const std::map<std::string, std::vector<SpecialLoader>> loaders = {
      {"frmKorProgTO",
       {[](void* s, TApplication* a) { reinterpret_cast<TextLoader>(s)(a, u"PLANER"); },
        [](void* s, TApplication* a) { reinterpret_cast<TextLoader>(s)(a, u"DVIGATEL"); }}},
      // A catalogue for a user who may change names, without report objects.
      {"frmKorAgregat", {openCatalogue}},
      {"frmKorAgrDvig", {openCatalogue}},
      {"frmKorAgrVSU", {openCatalogue}},
      // The operator with a row of general data and one without.
      {"frmKorObDanExp",
       {[](void* s, TApplication* a) { reinterpret_cast<TextLoader>(s)(a, u"1"); },
        [](void* s, TApplication* a) { reinterpret_cast<TextLoader>(s)(a, u"3"); }}},
  };
  return loaders;
}

bool isSpecial(const char* tag) {
  static const QStringList tags = {
#define KORVEL_SPECIAL_TAG(Class, tag, loader, pointer) QStringLiteral(tag),
      KORVEL_SPECIAL_WINDOWS(KORVEL_SPECIAL_TAG)
#undef KORVEL_SPECIAL_TAG
  };
  return tags.contains(QLatin1String(tag));
}

std::vector<WindowRow> builtWindows() {
  std::vector<WindowRow> rows;
  for (const WindowRow& row : ModuleWindows())
    if (row.built)
      rows.push_back(row);
  return rows;
}

QString describe(const QWidget* w) {
  QString text;
  if (auto* b = qobject_cast<const QAbstractButton*>(w))
    text = b->text();
  else if (auto* l = qobject_cast<const QLabel*>(w))
    text = l->text();
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                 : w->objectName();
  return name + " \"" + text + "\"";
}

// The widest line of a text in a font's metrics.
int textWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QRegularExpression("[\r\n]")))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The part of a widget that its window shows: its rectangle clipped by each
// parent up to the window, in the widget's own coordinates.
QRect shownPart(const QWidget* w, const QWidget* window) {
  QRect shown = w->rect();
  QPoint offset(0, 0); // of w in the current parent's coordinates
  const QWidget* child = w;
  while (child != window && child->parentWidget()) {
    offset += child->pos();
    const QWidget* parent = child->parentWidget();
    shown &= parent->rect().translated(-offset);
    child = parent;
  }
  return shown;
}

// The space a control draws its text in, as its style lays it out.
QRect textSpace(const QWidget* w) {
  QStyle* style = w->style();
  if (auto* check = qobject_cast<const QCheckBox*>(w)) {
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    return style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
  }
  if (auto* radio = qobject_cast<const QRadioButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    return style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
  }
  if (auto* push = qobject_cast<const QPushButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
  }
  if (auto* label = qobject_cast<const QLabel*>(w))
    return label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                          -label->margin());
  return w->rect();
}

// The width a control's text needs: the text itself, or for any other
// button (the type bar's titles, an arrow beside the text) its size hint.
int neededWidth(const QWidget* w, const QString& text) {
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
      qobject_cast<const QPushButton*>(w) || qobject_cast<const QLabel*>(w))
    return textWidth(w->fontMetrics(), text);
  return w->sizeHint().width();
}

QString buttonText(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    QString text = b->text();
    text.remove(QRegularExpression("&(?!&)"));
    return text;
  }
  if (auto* l = qobject_cast<const QLabel*>(w))
    return l->text();
  return QString();
}

} // namespace

namespace korvel {
inline void PrintTo(const WindowRow& row, std::ostream* out) {
  *out << row.tag;
}
} // namespace korvel

class WindowLayout : public ModuleTest, public ::testing::WithParamInterface<WindowRow> {
protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // Room for the largest book, so the host's area cuts nothing.
    mainForm->resize(1600, 1100);
    QApplication::processEvents();
  }

  // Opens the window through its loader and runs inspect on it once it is
  // on screen, whether the loader shows it as an MDI child or modally (then
  // from inside the modal loop, and closes it).
  void open(const WindowRow& row, const std::function<void()>& callLoader) {
    bool inspected = false;
    bool returned = false;
    std::function<void()> poll = [&] {
      if (returned || inspected)
        return;
      if (auto* modal = qobject_cast<TForm*>(QApplication::activeModalWidget())) {
        inspected = true;
        inspect(row, modal);
        modal->Close();
        return;
      }
      QTimer::singleShot(20, poll);
    };
    QTimer::singleShot(0, poll);
    callLoader();
    returned = true;
    if (!inspected) {
      TForm* form = pointer<TForm>(row.pointer);
      ASSERT_NE(form, nullptr) << row.tag << ": the window did not open";
      inspect(row, form);
      form->Close();
      processDeletes();
    }
  }

  // Picks the first type of the bar's list whose data fills the window: a
  // grid with rows, or, in a book without a list, a record shown.
  void chooseTypeWithData(TTipVSForm* form) {
    ASSERT_NE(form->TypeFrame(), nullptr) << "the type list is not open";
    const int types = form->TypeFrame()->TreeView->topLevelItemCount();
    for (int i = 0; i < types; ++i) {
      QTreeWidget* tree = form->TypeFrame()->TreeView; // the bar may have been built anew
      QTreeWidgetItem* node = tree->topLevelItem(i);
      tree->scrollToItem(node);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
      QApplication::processEvents();
      if (TAdvStringGrid* grid = form->MainGrid()) {
        if (grid->RowCount() > grid->FixedRows())
          return;
      } else if (showsRecord(form)) {
        return;
      }
    }
    FAIL() << "no type of the demo data fills " << form->Hint().toStdString();
  }

  static bool showsRecord(const QWidget* form) {
    static const QRegularExpression filled("[\\w]");
    for (const QLineEdit* edit : form->findChildren<QLineEdit*>()) {
      const auto* mask = qobject_cast<const TMaskEdit*>(edit);
      const QString text = mask ? mask->Text() : edit->text();
      if (edit->isVisibleTo(form) && text.contains(filled))
        return true;
    }
    return false;
  }

  // Checks the window at its default size, then made larger by the user.
  void inspect(const WindowRow& row, TForm* form) {
    if (auto* perType = qobject_cast<TTipVSForm*>(form))
      chooseTypeWithData(perType);
    settle();
    ASSERT_TRUE(form->isVisible()) << row.tag;
    window = form->Caption();
    stage = "default size";
    checkWindow(form);
    form->SetWidth(form->Width() * 5 / 4);
    form->SetHeight(form->Height() * 5 / 4);
    settle();
    stage = "larger";
    checkWindow(form);
  }

  // Layouts settle over a few passes of the event loop, as on screen.
  static void settle() {
    for (int pass = 0; pass < 3; ++pass) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }

  void checkWindow(const TForm* form) {
    for (const QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(form))
        continue;
      if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w))
        checkControl(form, w);
      else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w))
        checkShown(form, w);
    }
    for (const TAdvStringGrid* grid : form->findChildren<TAdvStringGrid*>())
      if (grid->isVisibleTo(form))
        checkTitles(form, grid);
  }

  // The whole control in view.
  void checkShown(const QWidget* form, const QWidget* w) {
    ++checks;
    const QRect shown = shownPart(w, form);
    if (shown != w->rect())
      report(QString("%1 shows %2x%3 of %4x%5")
                 .arg(describe(w))
                 .arg(shown.width())
                 .arg(shown.height())
                 .arg(w->width())
                 .arg(w->height()));
  }

  // The whole control in view, and room for its whole text.
  void checkControl(const QWidget* form, const QWidget* w) {
    const QString text = buttonText(w);
    if (text.isEmpty())
      return;
    checkShown(form, w);
    const int needed = neededWidth(w, text);
    const int space = textSpace(w).width();
    if (space < needed)
      report(QString("%1 has %2 px for a text of %3").arg(describe(w)).arg(space).arg(needed));
  }

  void checkTitles(const QWidget* form, const TAdvStringGrid* grid) {
    const QHeaderView* header = grid->horizontalHeader();
    const QRect shownHeader = shownPart(header->viewport(), form);
    for (int col = 1; col < grid->ColCount(); ++col) {
      const QString title = grid->Cells(col, 0);
      if (grid->IsHiddenColumn(col) || title.isEmpty())
        continue;
      ++checks;
      const int section = col - 1;
      const QString name = grid->objectName() + " \"" + QString(title).replace('\r', ' ') + "\"";
      // The title as the header paints it.
      QStyleOptionHeader option;
      option.initFrom(header);
      option.state |= QStyle::State_Horizontal;
      option.orientation = Qt::Horizontal;
      option.section = section;
      option.text = header->model()->headerData(section, Qt::Horizontal).toString();
      option.rect = QRect(0, 0, header->sectionSize(section), header->height());
      if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                   ? QStyleOptionHeader::SortDown
                                   : QStyleOptionHeader::SortUp;
      const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
      const QSize needed(textWidth(header->fontMetrics(), option.text),
                         header->fontMetrics()
                             .boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, option.text)
                             .height());
      if (label.width() < needed.width() || label.height() < needed.height())
        report(QString("%1 has %2x%3 px for a title of %4x%5")
                   .arg(name)
                   .arg(label.width())
                   .arg(label.height())
                   .arg(needed.width())
                   .arg(needed.height()));
      // The whole column in view, without scrolling.
      const int left = header->sectionViewportPosition(section);
      const QRect place(left, 0, header->sectionSize(section), header->height());
      if (!shownHeader.contains(place))
        report(QString("%1 is in view for %2 of %3 px")
                   .arg(name)
                   .arg((shownHeader & place).width())
                   .arg(place.width()));
    }
  }

  // Each problem says in which window and at which size it was seen.
  void report(const QString& problem) { problems << window + ", " + stage + ": " + problem; }

  QStringList problems;
  QString window;
  QString stage;
  int checks = 0;
};

TEST_P(WindowLayout, EverythingFitsAtTheDefaultSize) {
  const WindowRow& row = GetParam();
  void* loader = dlsym(module, row.loader);
  ASSERT_NE(loader, nullptr) << row.loader;
  if (!isSpecial(row.tag)) {
    open(row, [&] { reinterpret_cast<AppFn>(loader)(app.get()); });
  } else {
    const auto found = specialLoaders().find(row.tag);
    ASSERT_NE(found, specialLoaders().end())
        << row.loader << " takes arguments: say in specialLoaders() how to open it";
    for (SpecialLoader call : found->second)
      open(row, [&] { call(loader, app.get()); });
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  RecordProperty("checks", checks);
  EXPECT_GT(checks, 0);
  EXPECT_TRUE(problems.isEmpty()) << row.tag << ", " << checks << " checks:\n"
                                  << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Books, WindowLayout, ::testing::ValuesIn(builtWindows()),
                         [](const ::testing::TestParamInfo<WindowRow>& info) {
                           return std::string(info.param.tag);
                         });

// ---- the scale of the designed sizes on this desktop ----

struct FontCase {
  const char* family;
  double points;
  float scale;
};

inline void PrintTo(const FontCase& c, std::ostream* out) {
  *out << c.family << " " << c.points << " pt";
}

class DesktopScaleTest : public ::testing::TestWithParam<FontCase> {
protected:
  void TearDown() override { QApplication::setFont(stockFont); }
  const QFont stockFont = QApplication::font();
};

// The desktop's interface font against the 8-point font the sizes were
// drawn for, to the nearest 0.05 and never below 1. Qt's stock font here is
// DejaVu Sans 9 pt.
TEST_P(DesktopScaleTest, FollowsHowWideTheDesktopFontSetsTheWindowsTexts) {
  QFont font(QString::fromLatin1(GetParam().family));
  font.setPointSizeF(GetParam().points);
  QApplication::setFont(font);
  EXPECT_FLOAT_EQ(DesktopScale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Fonts, DesktopScaleTest,
                         ::testing::Values(FontCase{"DejaVu Sans", 9, 1.2f},
                                           FontCase{"DejaVu Sans", 10, 1.3f},
                                           FontCase{"DejaVu Sans", 16, 2.05f},
                                           FontCase{"DejaVu Sans Condensed", 10, 1.15f},
                                           FontCase{"DejaVu Sans", 7, 1.0f}));

class DesktopScaleWindows : public ModuleTest {};

// Without "SCALE" the windows open at the desktop's scale, the resets write
// it, and nothing writes "SCALE" itself; one the user wrote wins.
TEST_F(DesktopScaleWindows, WithoutScaleTheDesktopsScaleSetsTheDefaults) {
  const float scale = DesktopScale();
  ASSERT_GT(scale, 1.0f); // the stock font is wider than the design's
  call("_LoadKorARZ");
  TForm* form = activeForm();
  ASSERT_NE(form, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(form->Width(), scaledDefault(310, scale));
  EXPECT_EQ(form->Height(), scaledDefault(398, scale));
  EXPECT_EQ(control<QWidget>("PanBottom")->height(), scaledDefault(93, scale));
  call("_RestorePositionAllWindows");
  form->Close();
  processDeletes();
  TIniFile settings(iniFile());
  EXPECT_EQ(settings.ReadInteger("frmKorDvigatel", "Width", 0), scaledDefault(940, scale));
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Width", 0), scaledDefault(310, scale));
  EXPECT_FALSE(settings.ValueExists("MAIN", "SCALE"));

  settings.WriteFloat("MAIN", "SCALE", 1.0);
  settings.EraseSection("frmKorARZ");
  call("_LoadKorARZ");
  EXPECT_EQ(activeForm()->Width(), 310);
  EXPECT_EQ(activeForm()->Height(), 398);
}
