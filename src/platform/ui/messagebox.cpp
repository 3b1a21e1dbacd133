/*
 * Turns an integer-flag request into a QMessageBox and the pressed button back into a result code:
 * the low four bits pick the buttons, the next four the icon, bits 8 to 11 the default button's
 * position. kButtons is the single table both directions read, and ShowMessageBoxDialog derives
 * the button list again to check the answer against it.
 */
#include "messagebox.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <utility>

namespace {

// Result codes and the Qt buttons that stand for them.
constexpr std::pair<int, QMessageBox::StandardButton> kButtons[] = {
    {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

QMessageBox::StandardButton toQt(int id) {
  for (const auto& [code, button] : kButtons)
    if (code == id)
      return button;
  return QMessageBox::NoButton;
}

int fromQt(int button) {
  for (const auto& [code, qtButton] : kButtons)
    if (qtButton == button)
      return code;
  // A button missing from the table gives 0, which no box offers.
  return 0;
}

QMessageBox::Icon iconOf(int flags) {
  // Only the icon bits count; an icon value not listed shows no icon.
  switch (flags & 0xF0) {
  case MB_ICONERROR:
    return QMessageBox::Critical;
  case MB_ICONQUESTION:
    return QMessageBox::Question;
  case MB_ICONWARNING:
    return QMessageBox::Warning;
  case MB_ICONINFORMATION:
    return QMessageBox::Information;
  default:
    return QMessageBox::NoIcon;
  }
}

// The texts of the forms break lines with a lone carriage return.
QString withLineBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

} // namespace

QList<int> MessageBoxButtons(int flags) {
  switch (flags & 0x0F) {
  case MB_OKCANCEL:
    return {IDOK, IDCANCEL};
  case MB_ABORTRETRYIGNORE:
    return {IDABORT, IDRETRY, IDIGNORE};
  case MB_YESNOCANCEL:
    return {IDYES, IDNO, IDCANCEL};
  case MB_YESNO:
    return {IDYES, IDNO};
  case MB_RETRYCANCEL:
    return {IDRETRY, IDCANCEL};
  default:
    return {IDOK};
  }
}

void SetUpMessageBox(QMessageBox& box, const TMessageBoxRequest& request) {
  box.setWindowTitle(request.Caption);
  box.setText(withLineBreaks(request.Text));
  box.setTextFormat(Qt::PlainText);
  box.setIcon(iconOf(request.Flags));
  box.setDetailedText(withLineBreaks(request.Details));
  const QList<int> ids = MessageBoxButtons(request.Flags);
  QMessageBox::StandardButtons buttons;
  for (int id : ids)
    buttons |= toQt(id);
  box.setStandardButtons(buttons);
  // MB_DEFBUTTON2 (0x100) gives index 1, so with MB_YESNO the No button is the default; an index
  // past the last button falls back to the first.
  const int defaultIndex = (request.Flags & 0xF00) >> 8;
  box.setDefaultButton(toQt(ids.value(defaultIndex, ids.first())));
  // Escape answers Cancel where offered, else the lone button of a one-button box; Yes/No and
  // Abort/Retry/Ignore boxes get no escape button.
  if (ids.contains(IDCANCEL))
    box.setEscapeButton(QMessageBox::Cancel);
  else if (ids.size() == 1)
    box.setEscapeButton(toQt(ids.first()));
}

int ShowMessageBoxDialog(const TMessageBoxRequest& request, QWidget* parent) {
  QMessageBox box(parent);
  // A box must never end the application when it is the last window shown.
  box.setAttribute(Qt::WA_QuitOnClose, false);
  SetUpMessageBox(box, request);
  box.exec();
  const QList<int> ids = MessageBoxButtons(request.Flags);
  // A box closed without a button leaves clickedButton null, so pressed is 0.
  const int pressed = box.clickedButton() ? fromQt(box.standardButton(box.clickedButton())) : 0;
  // A pressed value outside the offered list falls through to Cancel, then No, then the first
  // button.
  if (ids.contains(pressed))
    return pressed;
  if (ids.contains(IDCANCEL))
    return IDCANCEL;
  if (ids.contains(IDNO))
    return IDNO;
  return ids.first();
}
