#pragma once
// The host's main form: an MDI frame whose client area holds the windows the
// module opens.

#include "cursor.h"

#include <QMainWindow>

class QMdiArea;
class TForm;

class TMainForm : public QMainWindow {
  Q_OBJECT

public:
  explicit TMainForm(QWidget* parent = nullptr);

  // The MDI client area.
  QMdiArea* MdiArea() const { return mdiArea_; }

  // The active MDI child (the last one activated while the application is in
  // the background), or nullptr when none is open.
  TForm* ActiveMDIChild() const;
  int MDIChildCount() const;
  // The MDI children in activation order, most recent first.
  QList<TForm*> MDIChildren() const;

  // Suspends (false) or resumes (true) painting of the client area while a
  // large window builds inside it.
  void SetClientRedraw(bool enabled);
  bool ClientRedraw() const;
  // Repaints the client area and every child window at once.
  void RedrawClient();

  // The form's cursor as a cursor number (crDefault, crHourGlass, ...).
  int Cursor() const { return cursor_; }
  void SetCursor(int cursor);

private:
  QMdiArea* mdiArea_;
  int cursor_ = crDefault;
};
