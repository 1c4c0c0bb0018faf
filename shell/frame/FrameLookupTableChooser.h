#pragma once
// The data-choice library's list of lookup tables, offered to the derive dialogs.
#include "analysis/derive/LookupTableChooser.h"

class AppContext;

class CFrameLookupTableChooser : public ILookupTableChooser {
public:
    explicit CFrameLookupTableChooser(AppContext& context) : context_(context) {}

    std::optional<ChosenLookupTable> ChooseLookupTable(QWidget* parent, const std::string& caption) override;

private:
    AppContext& context_;
};
