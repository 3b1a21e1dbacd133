#pragma once
// Message boxes with the style flags and results windows pass around as
// integers (text, caption and flags in, the pressed button out), so that
// forms and tests speak the same numbers the original boxes used.

#include <QList>
#include <QString>

class QMessageBox;
class QWidget;

// Buttons (the low four bits of the flags).
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
// Icons.
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
// Which button is the default one.
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;

// Results: the button the user pressed.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One box as asked for by a form.
struct TMessageBoxRequest {
  QString Text;
  QString Caption;
  int Flags = MB_OK;
  QString Details = {}; // shown on request, under the text
};

// The buttons a box with these flags offers, in the order they appear
// (IDOK, IDCANCEL, ...).
QList<int> MessageBoxButtons(int flags);

// Sets up a QMessageBox as the request asks: caption, text (a lone "\r" is a
// line break), icon, buttons and default button.
void SetUpMessageBox(QMessageBox& box, const TMessageBoxRequest& request);

// Shows the request as a modal QMessageBox over parent and returns the
// pressed button (IDOK, IDYES, ...). A box closed without a button answers
// as its Cancel or No button would, an OK-only box with IDOK.
int ShowMessageBoxDialog(const TMessageBoxRequest& request, QWidget* parent);
