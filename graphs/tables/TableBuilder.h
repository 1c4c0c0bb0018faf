#pragma once
// A builder that hands the rows of a table one by one to its row sink.
class CTableBuilder {
public:
    virtual ~CTableBuilder() = default;
    virtual void Build() = 0;
};
