#pragma once
// The context a frame test makes over the test's configuration, word table and prompts, and the
// rights record that denies one right.
#include <cstdint>
#include <memory>
#include <vector>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/app/AppContext.h"
#include "shell/app/Libraries.h"

// The rights record of this program granting every right but the one at `item`.
inline std::vector<uint8_t> RightsWithout(int item)
{
    std::vector<uint8_t> payload(200, 0);
    payload.resize(200 + 22, 1);
    payload[size_t(200 + item)] = 0;
    return payload;
}

// The objects a test's context owns, made before the context refers to them.
struct TestContextObjects {
    TestContextObjects(const CWordTable& words, IPrompts& prompts, LibraryStandIns standIns)
        : libraries(words, prompts, standIns)
    {
    }
    CUserAccounts accounts;
    CLibraries libraries;
};

// A context over the test's configuration, word table and prompts, with accounts and libraries
// of its own: no rights are loaded until the test loads them into Accounts(), and the libraries
// are ours but for the test's stand-ins.
class TestContext : private TestContextObjects, public AppContext {
public:
    TestContext(CAppConfig& config, const CWordTable& words, IPrompts& prompts, LibraryStandIns standIns)
        : TestContextObjects(words, prompts, standIns), AppContext(config, accounts, words, prompts, libraries)
    {
    }
};

inline std::unique_ptr<TestContext> GlobalsContext(CAppConfig& config, const CWordTable& words, IPrompts& prompts,
                                                   LibraryStandIns standIns = {})
{
    return std::make_unique<TestContext>(config, words, prompts, standIns);
}
