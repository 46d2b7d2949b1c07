// SaveTransaction: the values saved while it lives are written together, in one durable write,
// when it ends, so that one game event is on disk whole or not at all. An exception that ends
// it drops its changes instead: the store then holds what it held at its start.
#pragma once

#include <exception>

#include "services/save/SaveStore.h"

namespace Vellmark::SaveManager {

class SaveTransaction {
public:
    explicit SaveTransaction(SaveStore& store)
        : store_(store), exceptions_(std::uncaught_exceptions()) {
        store_.BeginTransaction();
    }
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
    ~SaveTransaction() {
        if (done_) return;
        if (std::uncaught_exceptions() > exceptions_)
            store_.RollbackTransaction();
        else
            store_.EndTransaction();
    }

    // Ends it now; whether the write worked.
    bool Commit() {
        if (done_) return true;
        done_ = true;
        return store_.EndTransaction();
    }

private:
    SaveStore& store_;
    int exceptions_;
    bool done_ = false;
};

}  // namespace Vellmark::SaveManager
