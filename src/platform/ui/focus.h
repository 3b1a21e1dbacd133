#pragma once
// Keyboard focus rules the forms share.

class QWidget;

// Return on the main keyboard or Enter on the keypad.
bool IsEnterKey(int key);

// Moves the focus from the focused control to the next control of container
// in tab order, wrapping at the end; hidden, disabled controls and controls
// that are no tab stops are skipped. Returns whether the focus moved.
bool FocusNextControl(QWidget* container);

// The rule of the forms' edit panels: Enter moves the focus to the next
// control. Returns whether key was Enter (and so was used up).
bool EnterMovesFocus(QWidget* container, int key);
