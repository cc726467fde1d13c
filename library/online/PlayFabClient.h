#pragma once

#include "library/online/BackendTransport.h"
#include "library/online/CloudScriptModels.h"
#include "library/online/FriendModels.h"
#include "library/online/LeaderboardModels.h"
#include "library/online/LoginModels.h"
#include "library/online/PlayFabError.h"
#include "library/online/ProfileModels.h"
#include "library/online/StatisticModels.h"
#include "library/online/TitleDataModels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace Engine {
class MainThreadDispatcher;
}

namespace Orvalis::Cloud::PlayfabIntegration {

// The backend's client calls, typed. Every call returns at once; later, on the main thread between
// frames (through the dispatcher), exactly one of its two callbacks runs, in the order the answers
// arrive. A login's session ticket is kept and sent with every later call; a call that needs one
// before any login fails with NotAuthenticated without being sent. Destroying the client drops the
// callbacks of calls still open.
class PlayFabClient {
public:
    template <class Result> using ResultCallback = std::function<void(const Result&)>;
    using ErrorCallback = std::function<void(const PlayFabError&)>;

    PlayFabClient(std::unique_ptr<BackendTransport> transport, Engine::MainThreadDispatcher& dispatcher,
                  std::string titleId, std::string appVersion);
    ~PlayFabClient();
    PlayFabClient(const PlayFabClient&) = delete;
    PlayFabClient& operator=(const PlayFabClient&) = delete;

    void LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onResult,
                           ErrorCallback onError);
    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                  ResultCallback<LoginResult> onResult, ErrorCallback onError);
    void LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                              ResultCallback<LoginResult> onResult, ErrorCallback onError);
    void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onResult,
                      ErrorCallback onError);
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            ResultCallback<ExecuteCloudScriptResult> onResult, ErrorCallback onError);
    void GetPlayerStatistics(const GetPlayerStatisticsRequest& request,
                             ResultCallback<GetPlayerStatisticsResult> onResult, ErrorCallback onError);
    void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onResult,
                        ErrorCallback onError);
    void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError);
    void GetFriendLeaderboard(const GetFriendLeaderboardRequest& request,
                              ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError);
    void GetFriendLeaderboardAroundPlayer(const GetFriendLeaderboardAroundPlayerRequest& request,
                                          ResultCallback<GetLeaderboardResult> onResult,
                                          ErrorCallback onError);
    void GetFriendsList(const GetFriendsListRequest& request, ResultCallback<GetFriendsListResult> onResult,
                        ErrorCallback onError);
    void AddFriend(const AddFriendRequest& request, ResultCallback<AddFriendResult> onResult,
                   ErrorCallback onError);
    void RemoveFriend(const RemoveFriendRequest& request, ResultCallback<RemoveFriendResult> onResult,
                      ErrorCallback onError);
    void GetPlayerProfile(const GetPlayerProfileRequest& request,
                          ResultCallback<GetPlayerProfileResult> onResult, ErrorCallback onError);
    void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                    ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                    ErrorCallback onError);

    [[nodiscard]] bool IsClientLoggedIn() const { return sessionTicket.has_value(); }
    // Calls sent whose callback has not run yet.
    [[nodiscard]] size_t RequestsInFlight() const { return open->size(); }

private:
    // A call's callbacks, kept on the main thread until its answer is delivered.
    using Delivery = std::function<void(const nlohmann::json* data, const PlayFabError* error)>;
    using OpenCalls = std::unordered_map<std::uint64_t, Delivery>;

    enum class Ticket { NotNeeded, Needed };

    template <class Result>
    void Call(const char* operation, nlohmann::json body, Ticket ticket, ResultCallback<Result> onResult,
              ErrorCallback onError);
    void Login(const char* operation, nlohmann::json body, ResultCallback<LoginResult> onResult,
               ErrorCallback onError);
    void Send(const char* operation, nlohmann::json body, Ticket ticket, Delivery delivery);
    void DeliverLocally(std::uint64_t id, PlayFabError error);
    // On the main thread: the call's own delivery, unless the client is gone.
    static void Deliver(const std::weak_ptr<OpenCalls>& calls, std::uint64_t id,
                        const std::variant<nlohmann::json, PlayFabError>& outcome);

    std::unique_ptr<BackendTransport> transport;
    Engine::MainThreadDispatcher& dispatcher;
    std::string titleId;
    std::string sdkHeader;
    std::optional<std::string> sessionTicket;
    std::uint64_t nextCallId = 1;
    // Shared with the posted deliveries, which find it gone once the client is destroyed.
    std::shared_ptr<OpenCalls> open = std::make_shared<OpenCalls>();
};

} // namespace Orvalis::Cloud::PlayfabIntegration
