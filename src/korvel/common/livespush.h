#pragma once
// The push of a catalogue entry's lives into the installed items of the
// wider system that refer to it (installed units, APU units, rotor hubs):
// the items of one aircraft type with the entry's number (TIP_VS, ID_NAME)
// get the entry's lives, NULL as NULL, by one UPDATE in one transaction, all
// or nothing. Which position of the installed items' table takes which
// position of the entry is data; the columns at those positions are read
// from the database's description of the table. Before asking, the window
// shows which items a push would change (Preview).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

class TADOConnection;
class TADODataSet;
class TApplication;

namespace korvel {

struct LivesPushDef {
  QString table; // the installed items ("AGREGAT"), selected by TIP_VS and ID_NAME
  struct Life {
    int target; // position in table
    int source; // position in the catalogue entry
  };
  std::vector<Life> lives;
  // How the preview names an item: its columns in order, each shown after
  // its prefix when not NULL ("зав. № " + ZAV_NOMER).
  struct Describe {
    QString column;
    QString prefix;
  };
  std::vector<Describe> describe = {};
  QString order = {}; // of the preview's list ("BORT_NOMER, ZAV_NOMER")
};

class TLivesPush {
public:
  TLivesPush(TADOConnection& connection, LivesPushDef def);

  struct Preview {
    int count = 0;     // items the push would change
    QStringList items; // the first of them, described
  };
  // The items of (type, idName), at most limit of them described.
  Preview Items(const QString& type, const QVariant& idName, int limit) const;
  // What a question shows of a preview: the count, the list, how many more.
  static QString Details(const Preview& preview);

  // The lives of the entry at record's current row.
  QVariantList LivesOf(TADODataSet& record) const;
  // Writes lives (in the order of the definition) into the items of (type,
  // idName) in one transaction; returns how many changed. A failure rolls
  // everything back and raises the engine's error.
  int Push(const QString& type, const QVariant& idName, const QVariantList& lives);

private:
  const QString& updateSql();

  TADOConnection& connection_;
  LivesPushDef def_;
  std::optional<QString> updateSql_;
};

enum class PushOutcome { Declined, Pushed, Failed };

// Asks whether to push the lives of record's current entry into the
// installed items of (type, idName), naming the items it would change (unit
// is how the question names the entry: its name and drawing number), and
// pushes them when the user agrees. A failed push changes no item and is
// shown with kept, which says what the save kept.
PushOutcome OfferPush(TApplication& application, TLivesPush& push, TADODataSet& record,
                      const QString& type, const QVariant& idName, const QString& unit,
                      const QString& kept);

} // namespace korvel
