/*
 * Answers rights questions through an optional CUserAccounts; with no accounts, every right is
 * allowed and there is no table.
 */
#include "datastore/users/Rights.h"

bool Rights::Allows(Right right) const
{
    return !accounts_ || accounts_->HasRight(right.program, right.item) != 0;
}

const uint8_t* Rights::Table() const
{
    int size = 0;
    return accounts_ ? accounts_->GetRightsTable(size) : nullptr;
}
