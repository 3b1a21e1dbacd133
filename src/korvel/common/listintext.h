#pragma once
// Lists kept in one text column (installation places, tracked oils): each
// item followed by ";" ("a;b;"); an item can therefore never hold a ";".
// Reading such a text is SplitList (func.h).

#include <QString>
#include <QStringList>

namespace korvel {

// "a;b;" from a and b; the empty text for no items.
QString JoinList(const QStringList& items);
// Whether text can be an item: it holds no ";".
bool IsListItem(const QString& text);

} // namespace korvel
