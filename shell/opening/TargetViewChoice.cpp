/*
 * Mode 1 differs from the default only when the active window already shows series; in that case
 * it gets a new window.
 */
#include "shell/opening/TargetViewChoice.h"

TargetViewStep ChooseTargetView(int dataOpenMode, bool hasActiveView, bool activeWindowShowsSeries)
{
    switch (dataOpenMode) {
    case 1:
        return hasActiveView && !activeWindowShowsSeries ? TargetViewStep::UseActive : TargetViewStep::NewWindowFirst;
    case 2:
        return TargetViewStep::CloseAllFirst;
    default:
        return hasActiveView ? TargetViewStep::UseActive : TargetViewStep::NewWindowFirst;
    }
}
