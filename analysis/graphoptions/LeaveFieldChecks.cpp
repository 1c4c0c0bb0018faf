#include "analysis/graphoptions/LeaveFieldChecks.h"

#include <QLineEdit>

void CLeaveFieldChecks::Add(QLineEdit* edit, std::function<void()> check)
{
    checks_.emplace_back(edit, std::move(check));
    const size_t index = checks_.size() - 1;
    connections_.push_back(QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, index] { Run(index); }));
}

CLeaveFieldChecks::~CLeaveFieldChecks()
{
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
}

void CLeaveFieldChecks::RunPending()
{
    for (size_t i = 0; i < checks_.size(); ++i) Run(i);
}

void CLeaveFieldChecks::Run(size_t index)
{
    QLineEdit* edit = checks_[index].first;
    if (!edit->isModified()) return;
    // Cleared first: a message box of the check takes the focus and finishes the edit again.
    edit->setModified(false);
    checks_[index].second();
}
