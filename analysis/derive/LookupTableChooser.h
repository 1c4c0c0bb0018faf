#pragma once
// The lookup-table list of the data-choice library, which the shell offers to the derive
// dialogs.
#include <optional>
#include <string>

class QWidget;

struct ChosenLookupTable {
    std::string name;
    std::string description;
};

class ILookupTableChooser {
public:
    virtual ~ILookupTableChooser() = default;
    // The table the user picks under the caption (code-page bytes); nullopt when none was.
    virtual std::optional<ChosenLookupTable> ChooseLookupTable(QWidget* parent, const std::string& caption) = 0;
};
