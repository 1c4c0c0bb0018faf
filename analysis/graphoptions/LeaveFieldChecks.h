#pragma once
// The checks a dialog runs when the user leaves a field: on editingFinished, and before OK
// for a field changed since it was last checked, so a typed value never slips past its check
// and no check runs twice for one entry.
#include <QObject>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

class CLeaveFieldChecks {
public:
    CLeaveFieldChecks() = default;
    // Fields outlive the checks in their dialog and finish their edit as they go.
    ~CLeaveFieldChecks();
    CLeaveFieldChecks(const CLeaveFieldChecks&) = delete;
    CLeaveFieldChecks& operator=(const CLeaveFieldChecks&) = delete;

    // The check reads the field and shows the value it kept.
    void Add(QLineEdit* edit, std::function<void()> check);
    // Runs the check of every field changed since its last check.
    void RunPending();

private:
    void Run(size_t index);

    std::vector<std::pair<QLineEdit*, std::function<void()>>> checks_;
    std::vector<QMetaObject::Connection> connections_;
};
