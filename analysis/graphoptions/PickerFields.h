#pragma once
// Date and time-of-day pickers of the graph option dialogs, named for the picker helpers.
class QDateTimeEdit;
class QWidget;

// A date picker shows the user's short date format with a calendar; a time picker the time
// of day with up-down buttons.
QDateTimeEdit* MakePicker(QWidget* parent, const char* name, bool timeOfDay);
