#pragma once

#include "archive-library/engine/ResultCode.h"

// Thrown inside the engine and turned into result codes at its border.

namespace engine {

/// Ends the whole operation.
struct Failure
{
    ResultCode code;
};

/// Costs one entry; the operation goes on with the next.
struct EntryFailure
{
    ResultCode code;
};

/// What the work on one entry comes to.
template <typename Action>
ResultCode resultOf(Action action)
{
    try {
        action();
        return Success;
    } catch (const EntryFailure &failure) {
        return failure.code;
    }
}

} // namespace engine
