/*
 * Pickers work in UTC, so the seconds values they show and return are not shifted by the local
 * time zone.
 */
#include "analysis/graphoptions/PickerFields.h"

#include <QDateTimeEdit>
#include <QLocale>

QDateTimeEdit* MakePicker(QWidget* parent, const char* name, bool timeOfDay)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    picker->setTimeSpec(Qt::UTC);
    if (timeOfDay) {
        picker->setDisplayFormat("HH:mm:ss");
    } else {
        picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
        picker->setCalendarPopup(true);
    }
    return picker;
}
