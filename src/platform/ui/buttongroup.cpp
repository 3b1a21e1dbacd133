/*
 * Checks the group's button with the given id, or unchecks all of them for a negative id by
 * briefly turning exclusivity off.
 */
#include "buttongroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

void CheckButton(QButtonGroup& group, int id) {
  if (id < 0) {
    const bool exclusive = group.exclusive();
    group.setExclusive(false);
    for (QAbstractButton* b : group.buttons())
      b->setChecked(false);
    group.setExclusive(exclusive);
    return;
  }
  if (QAbstractButton* b = group.button(id))
    b->setChecked(true);
}
