#pragma once
// Choosing in an exclusive group of radio buttons from a stored value.

class QButtonGroup;

// Checks the button of id; a negative id leaves none checked (an exclusive
// group will not uncheck its last button by itself).
void CheckButton(QButtonGroup& group, int id);
