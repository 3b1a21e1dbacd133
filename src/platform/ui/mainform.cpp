/*
 * Builds the main form around one MDI area set as its central widget and answers every question
 * about its children by reading that area's subwindow list, mapping each frame to the TForm it
 * holds. Painting of the client area is switched through the area's updates flag, and the cursor
 * number is kept beside the widget's cursor.
 */
#include "mainform.h"

#include "form.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  mdiArea_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(mdiArea_);
}

TForm* TMainForm::ActiveMDIChild() const {
  QMdiSubWindow* window = mdiArea_->currentSubWindow();
  return window ? qobject_cast<TForm*>(window->widget()) : nullptr;
}

int TMainForm::MDIChildCount() const {
  return int(mdiArea_->subWindowList().size());
}

QList<TForm*> TMainForm::MDIChildren() const {
  QList<TForm*> forms;
  // ActivationHistoryOrder lists the least recently activated frame first; prepending each form
  // reverses that, and frames holding no TForm are skipped.
  for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder)) {
    if (auto* form = qobject_cast<TForm*>(window->widget()))
      forms.prepend(form);
  }
  return forms;
}

void TMainForm::SetClientRedraw(bool enabled) {
  mdiArea_->setUpdatesEnabled(enabled);
}

bool TMainForm::ClientRedraw() const {
  return mdiArea_->updatesEnabled();
}

void TMainForm::RedrawClient() {
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    window->update();
  mdiArea_->viewport()->update();
  mdiArea_->repaint();
}

void TMainForm::SetCursor(int cursor) {
  cursor_ = cursor;
  if (cursor == crDefault)
    unsetCursor();
  else
    setCursor(CursorShape(cursor));
}
