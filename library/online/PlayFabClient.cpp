/*
 * Sends the backend calls of the game and brings their answers back to callbacks through the
 * dispatcher. A public method passes its JSON body to Call, which wraps the typed callbacks in one
 * Delivery; Send stores that under a new id and hands the request to the transport. The answer is
 * posted to the dispatcher, where Deliver finds the id and runs the callback. A login must succeed
 * first, since the other calls need the session ticket it stores.
 */
#include "library/online/PlayFabClient.h"

#include "engine/app/MainThreadDispatcher.h"
#include "library/online/JsonFields.h"
#include "library/online/ResponseEnvelope.h"

namespace Orvalis::Cloud::PlayfabIntegration {

using nlohmann::json;

// Runs the callback of one call, at most once. It is given a weak pointer instead of the client,
// because a posted task can run after the client is gone; the lock then fails and the answer is
// dropped. While it runs, the locked pointer keeps the map alive, even if the callback destroys
// the client.
void PlayFabClient::Deliver(const std::weak_ptr<OpenCalls>& calls, std::uint64_t id,
                            const ResponseEnvelope::Outcome& outcome) {
    auto open = calls.lock();
    if (!open) {
        return;
    }
    auto found = open->find(id);
    // An id that was already answered is no longer in the map, so a second answer for it has no
    // effect.
    if (found == open->end()) {
        return;
    }
    // Taken out and erased before it runs, because the callback may start new calls and so change
    // the map.
    auto delivery = std::move(found->second);
    open->erase(found);
    // Exactly one of the two pointers is set, and it is good only during the call, so a callback
    // must copy what it wants to keep.
    if (const auto* data = std::get_if<json>(&outcome)) {
        delivery(data, nullptr);
    } else {
        delivery(nullptr, &std::get<PlayFabError>(outcome));
    }
}

// The dispatcher is kept by reference and must outlive the client. Nothing is sent yet.
PlayFabClient::PlayFabClient(std::unique_ptr<BackendTransport> transport,
                             Engine::MainThreadDispatcher& dispatcher, std::string titleId,
                             std::string appVersion)
    : transport(std::move(transport)), dispatcher(dispatcher), titleId(std::move(titleId)),
      sdkHeader("ZintraCpp-" + std::move(appVersion)) {}

// The transport goes first, so no answer is posted for a client that no longer exists.
PlayFabClient::~PlayFabClient() {
    transport.reset();
}

// Joins the two typed callbacks into the one form that the map of open calls can hold for every
// result type. Result must offer a static FromJson that throws ResultFormatError for data it
// cannot read.
template <class Result>
void PlayFabClient::Call(const char* operation, json body, Ticket ticket, ResultCallback<Result> onResult,
                         ErrorCallback onError) {
    Send(operation, std::move(body), ticket,
         [onResult = std::move(onResult), onError = std::move(onError)](const json* data,
                                                                        const PlayFabError* error) {
             if (error) {
                 onError(*error);
                 return;
             }
             // The result is built inside the try but handed over after it. An exception thrown by
             // onResult is therefore not mistaken for an unreadable answer, and onError does not
             // run after onResult.
             std::optional<Result> result;
             try {
                 result = Result::FromJson(*data);
             } catch (const ResultFormatError& unreadable) {
                 // An unreadable result is reported like an outage, so callers need no separate
                 // case for it.
                 onError(PlayFabError::ServiceUnavailable(
                     std::string("The backend's result is unreadable: ") + unreadable.what()));
                 return;
             }
             onResult(*result);
         });
}

// Shared by the three logins. It adds the title id and goes out without a ticket, as there may be
// none yet. The lambda may hold this, because Deliver runs it only while the client's map of open
// calls still exists.
void PlayFabClient::Login(const char* operation, json body, ResultCallback<LoginResult> onResult,
                          ErrorCallback onError) {
    body["TitleId"] = titleId;
    Call<LoginResult>(
        operation, std::move(body), Ticket::NotNeeded,
        [this, onResult = std::move(onResult)](const LoginResult& result) {
            // Stored before onResult runs, so that callback can already make calls that need the
            // ticket. A failed login does not get here and leaves an earlier ticket in place.
            sessionTicket = result.SessionTicket;
            onResult(result);
        },
        std::move(onError));
}

// Registers the callback before anything can answer, since Deliver ignores unknown ids. The map
// and the id counter are used here without a lock, so calls should be made on the thread where the
// dispatcher runs its tasks.
void PlayFabClient::Send(const char* operation, json body, Ticket ticket, Delivery delivery) {
    std::uint64_t id = nextCallId++;
    open->emplace(id, std::move(delivery));
    // Without a ticket no request is sent. The caller gets the error in the form of a 401 reply,
    // and gets it through the dispatcher, so onError does not run before this method returns
    // control to it.
    if (ticket == Ticket::Needed && !sessionTicket) {
        PlayFabError error;
        error.HttpCode = 401;
        error.HttpStatus = "Unauthorized";
        error.Error = PlayFabErrorCode::NotAuthenticated;
        error.ErrorName = "NotAuthenticated";
        error.ErrorMessage = "Must be logged in to call this method";
        DeliverLocally(id, std::move(error));
        return;
    }
    TransportRequest request;
    request.path = std::string("/Client/") + operation;
    request.headers = {{"Content-Type", "application/json"}, {"X-PlayFabSDK", sdkHeader}};
    // Logins leave this header out. The ticket is copied into the request, so a later login does
    // not change one already sent.
    if (ticket == Ticket::Needed) {
        request.headers.emplace_back("X-Authorization", *sessionTicket);
    }
    // Writes compact JSON. Text that is not valid UTF-8, such as a broken name, gets replacement
    // characters; by default dump would throw.
    request.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    std::weak_ptr<OpenCalls> calls = open;
    // The lambda holds the dispatcher and the weak pointer but not the client, so an answer
    // arriving on another thread does not touch the client's members.
    transport->Send(std::move(request), [calls, id, target = &dispatcher](TransportReply reply) {
        // The reply is read where the transport answers, and only the finished outcome goes to the
        // dispatcher. The shared pointer lets the posted task be copied without copying the JSON.
        auto outcome = std::make_shared<ResponseEnvelope::Outcome>(ResponseEnvelope::Read(reply));
        target->Post([calls, id, outcome] { Deliver(calls, id, *outcome); });
    });
}

// Takes the same way through the dispatcher as a real answer. The error becomes the error side of
// an Outcome when Deliver is called, so the callback sees no difference.
void PlayFabClient::DeliverLocally(std::uint64_t id, PlayFabError error) {
    std::weak_ptr<OpenCalls> calls = open;
    dispatcher.Post([calls, id, error = std::move(error)] { Deliver(calls, id, error); });
}

// Like the two logins below, it differs only in operation name and body; storing the ticket is
// left to Login.
void PlayFabClient::LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                      ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    Login("LoginWithCustomID", request.ToJson(), std::move(onResult), std::move(onError));
}

void PlayFabClient::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                             ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    Login("LoginWithAndroidDeviceID", request.ToJson(), std::move(onResult), std::move(onError));
}

void PlayFabClient::LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                                         ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    Login("LoginWithIOSDeviceID", request.ToJson(), std::move(onResult), std::move(onError));
}

// From here on each method needs a ticket. Called before a login has succeeded, it ends in onError
// with NotAuthenticated and sends nothing.
void PlayFabClient::GetTitleData(const GetTitleDataRequest& request,
                                 ResultCallback<GetTitleDataResult> onResult, ErrorCallback onError) {
    Call<GetTitleDataResult>("GetTitleData", request.ToJson(), Ticket::Needed, std::move(onResult),
                             std::move(onError));
}

void PlayFabClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                       ResultCallback<ExecuteCloudScriptResult> onResult,
                                       ErrorCallback onError) {
    Call<ExecuteCloudScriptResult>("ExecuteCloudScript", request.ToJson(), Ticket::Needed,
                                   std::move(onResult), std::move(onError));
}

void PlayFabClient::GetPlayerStatistics(const GetPlayerStatisticsRequest& request,
                                        ResultCallback<GetPlayerStatisticsResult> onResult,
                                        ErrorCallback onError) {
    Call<GetPlayerStatisticsResult>("GetPlayerStatistics", request.ToJson(), Ticket::Needed,
                                    std::move(onResult), std::move(onError));
}

void PlayFabClient::GetLeaderboard(const GetLeaderboardRequest& request,
                                   ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError) {
    Call<GetLeaderboardResult>("GetLeaderboard", request.ToJson(), Ticket::Needed, std::move(onResult),
                               std::move(onError));
}

// The four leaderboard calls share one result type, so LeaderboardViewAnswer::Fill can take the
// answer of each. The caller must remember which view it asked for.
void PlayFabClient::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                               ResultCallback<GetLeaderboardResult> onResult,
                                               ErrorCallback onError) {
    Call<GetLeaderboardResult>("GetLeaderboardAroundPlayer", request.ToJson(), Ticket::Needed,
                               std::move(onResult), std::move(onError));
}

void PlayFabClient::GetFriendLeaderboard(const GetFriendLeaderboardRequest& request,
                                         ResultCallback<GetLeaderboardResult> onResult,
                                         ErrorCallback onError) {
    Call<GetLeaderboardResult>("GetFriendLeaderboard", request.ToJson(), Ticket::Needed, std::move(onResult),
                               std::move(onError));
}

void PlayFabClient::GetFriendLeaderboardAroundPlayer(const GetFriendLeaderboardAroundPlayerRequest& request,
                                                     ResultCallback<GetLeaderboardResult> onResult,
                                                     ErrorCallback onError) {
    Call<GetLeaderboardResult>("GetFriendLeaderboardAroundPlayer", request.ToJson(), Ticket::Needed,
                               std::move(onResult), std::move(onError));
}

void PlayFabClient::GetFriendsList(const GetFriendsListRequest& request,
                                   ResultCallback<GetFriendsListResult> onResult, ErrorCallback onError) {
    Call<GetFriendsListResult>("GetFriendsList", request.ToJson(), Ticket::Needed, std::move(onResult),
                               std::move(onError));
}

void PlayFabClient::AddFriend(const AddFriendRequest& request, ResultCallback<AddFriendResult> onResult,
                              ErrorCallback onError) {
    // The operation name becomes the end of the path, here /Client/AddFriend, so it must match the
    // backend's spelling exactly.
    Call<AddFriendResult>("AddFriend", request.ToJson(), Ticket::Needed, std::move(onResult),
                          std::move(onError));
}

void PlayFabClient::RemoveFriend(const RemoveFriendRequest& request,
                                 ResultCallback<RemoveFriendResult> onResult, ErrorCallback onError) {
    Call<RemoveFriendResult>("RemoveFriend", request.ToJson(), Ticket::Needed, std::move(onResult),
                             std::move(onError));
}

void PlayFabClient::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                     ResultCallback<GetPlayerProfileResult> onResult, ErrorCallback onError) {
    Call<GetPlayerProfileResult>("GetPlayerProfile", request.ToJson(), Ticket::Needed, std::move(onResult),
                                 std::move(onError));
}

// The client keeps no copy of the new name; the answer reaches the game only through onResult.
void PlayFabClient::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                               ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                               ErrorCallback onError) {
    Call<UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", request.ToJson(), Ticket::Needed,
                                           std::move(onResult), std::move(onError));
}

} // namespace Orvalis::Cloud::PlayfabIntegration
