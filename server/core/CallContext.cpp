/*
 * Looks the caller up in storage and throws AccountNotFound when there is none.
 */
#include "server/core/CallContext.h"

#include "server/core/ApiError.h"

namespace Zintra::Server {

void CallContext::RequireCaller() const {
    if (!storage.FindPlayer(callerId)) {
        throw ApiError::AccountNotFound();
    }
}

} // namespace Zintra::Server
