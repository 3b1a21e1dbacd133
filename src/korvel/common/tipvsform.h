#pragma once
// The window kept per aircraft type: the collapsible type bar on the left
// (its items as data, the item holding the type list made on demand and
// filled for the window's list) and the window's own area on the right. A
// type picked in the list arrives in TipVSSelected; after a save the bar is
// built anew and the saved type chosen and highlighted again.

#include "korform.h"

#include <QList>
#include <QPointer>
#include <QString>

class TsFrameBar;

namespace korvel {

class TfrTipVS;

class TTipVSForm : public TKorForm {
  Q_OBJECT

public:
  // One item of the type bar: a heading, or the item holding the type list.
  struct BarItem {
    QString caption;
    bool typeList = false;
  };

  // tag: the window's tag and settings section; typeList: the tag of the
  // list of types it shows (usually the same, see TfrTipVS::Lists()).
  TTipVSForm(TApplication* application, const char* tag, QString typeList);
  ~TTipVSForm() override;

  // A type was picked in the list. Overrides show the type's data and call
  // this first: it remembers the type and the bar item it came from.
  virtual void TipVSSelected(const QString& type);

  const QString& CurrentTipVS() const { return currentTipVS_; }
  TsFrameBar* BarTipVS() const { return bar_; }
  // The type list of the bar, nullptr until its item first opens.
  TfrTipVS* TypeFrame() const;
  const QString& TypeList() const { return typeList_; }

  // Clears the bar and adds its items again (the type list is made anew when
  // its item opens), then opens the item last used.
  void RebuildTypeBar();
  // After a save: with painting held, rebuild the bar, choose the current
  // type again and highlight its node. Does nothing but the rebuild while no
  // type is chosen.
  void ReselectTipVS();

protected:
  // Builds the bar and the window's area, then connects (TKorForm).
  void FormCreate() override;
  // Builds the window's own controls inside client.
  virtual void BuildClient(QWidget* client) = 0;
  // The bar's items, top to bottom; by default the one item
  // "Типы воздушных судов" holding the list.
  virtual QList<BarItem> TypeBarItems() const;
  // Windows whose list changes (hubs or blades) switch it before a rebuild.
  void SetTypeList(const QString& typeList) { typeList_ = typeList; }

private:
  QWidget* createTypeFrame();
  int typeListItem() const;

  QString typeList_;
  QString currentTipVS_;
  TsFrameBar* bar_ = nullptr;
  QPointer<TfrTipVS> frame_;
  int openedItem_ = -1;
};

} // namespace korvel
