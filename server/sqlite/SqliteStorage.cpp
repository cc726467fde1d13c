/*
 * Serves reads from memory and keeps SQLite as the durable copy. The constructor migrates the file
 * and loads its tables into maps, ordered lists and one RankedBoard per statistic. After that,
 * reading methods take memory_ shared and never touch the database, while changes go through
 * Write. There a method decides and runs its SQL first, then returns a closure that makes the same
 * change in memory once the commit has succeeded. The two halves of such a method must therefore
 * stay equivalent, or memory and file drift apart until the next load.
 */
#include "server/sqlite/SqliteStorage.h"

#include "server/core/AggregationNames.h"
#include "server/core/Crypto.h"
#include "server/core/NameKey.h"
#include "server/sqlite/SqliteSchema.h"

#include <algorithm>

namespace Zintra::Server {

namespace {

// The newline keeps the two parts apart: kind "a" with id "bc" and kind "ab" with id "c" would
// otherwise both give "abc". This holds as long as a kind contains no newline itself.
std::string LoginKey(std::string_view kind, std::string_view id) {
    std::string key(kind);
    key += '\n';
    key += id;
    return key;
}

} // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& file) : database_(file) {
    database_.Execute("PRAGMA journal_mode=WAL");
    // A commit reaches the file before the call is answered, so a killed process loses no answered write;
    // only a power cut may lose the last commits (FULL would fsync every commit).
    database_.Execute("PRAGMA synchronous=NORMAL");
    // SQLite enforces foreign keys only on connections that ask for it. The schema has one, from
    // logins.player_id to players.id.
    database_.Execute("PRAGMA foreign_keys=ON");
    // Load reads the tables that the migration creates, so the order is fixed.
    SqliteSchema::Migrate(database_);
    Load();
}

// Runs inside the constructor, before another thread can reach the object, and so takes no locks.
void SqliteStorage::Load() {
    // Row order is the order of insertion, which gives playerOrder_ the same sequence that Login
    // builds by appending.
    auto players = database_.Prepare(
        "SELECT id, created, last_login, display_name, name_key FROM players ORDER BY rowid");
    while (players.Step()) {
        PlayerRecord player{players.Text(0), players.OptionalText(3), players.Integer(1),
                            players.OptionalInteger(2)};
        if (const auto key = players.OptionalText(4)) {
            playerByNameKey_[*key] = player.playFabId;
        }
        playerOrder_.push_back(player.playFabId);
        // The key is copied out first, so it does not depend on the record that is moved in the
        // same call.
        std::string id = player.playFabId;
        players_.emplace(std::move(id), std::move(player));
    }
    auto logins = database_.Prepare("SELECT kind, login_id, player_id FROM logins");
    while (logins.Step()) {
        playerByLogin_[LoginKey(logins.Text(0), logins.Text(1))] = logins.Text(2);
    }
    auto friends = database_.Prepare("SELECT player_id, friend_id FROM friends ORDER BY rowid");
    while (friends.Step()) {
        friends_[friends.Text(0)].push_back(friends.Text(1));
    }
    auto titleData = database_.Prepare("SELECT key, value FROM title_data");
    while (titleData.Step()) {
        titleData_[titleData.Text(0)] = titleData.Text(1);
    }
    auto definitions = database_.Prepare("SELECT name, aggregation, version FROM statistic_definitions");
    while (definitions.Step()) {
        // An aggregation name that cannot be parsed stops the load, since later values could not
        // be combined with the stored ones.
        const auto aggregation = ParseAggregation(definitions.Text(1));
        if (!aggregation) {
            throw StorageError("unknown aggregation " + definitions.Text(1) + " of statistic " +
                               definitions.Text(0));
        }
        StatisticDefinition definition{definitions.Text(0), *aggregation,
                                       static_cast<std::int32_t>(definitions.Integer(2))};
        // Indexing creates an empty board even for a statistic without values; UpdateStatistic
        // relies on that when it calls boards_.at.
        boards_[definition.name];
        std::string name = definition.name;
        definitions_.emplace(std::move(name), std::move(definition));
    }
    auto statistics = database_.Prepare("SELECT name, player_id, value, reached FROM statistics");
    while (statistics.Step()) {
        const std::int64_t reached = statistics.Integer(3);
        boards_[statistics.Text(0)].Set(
            statistics.Text(1),
            RankedBoard::Place{static_cast<std::int32_t>(statistics.Integer(2)), reached});
        // The counter resumes above the highest stored number: rows with 3, 9 and 5 leave it at
        // 10, so new arrivals rank behind earlier ones of equal value.
        nextReached_ = std::max(nextReached_, reached + 1);
    }
}

// Runs a change in two phases. work runs under writer_ inside a transaction; it may read the maps
// without memory_, because they change only while writer_ is held, but it must not modify them,
// since readers may be active. The closure it returns runs after the commit with memory_ held
// exclusively. Readers thus see committed changes only and do not wait for the disk. If work or
// the commit throws, the closure never runs and memory stays as it was.
template <typename Work> auto SqliteStorage::Write(Work&& work) {
    const std::lock_guard lock(writer_);
    // Takes SQLite's write lock at once, so waiting for another connection happens here and not
    // halfway through the work.
    database_.Execute("BEGIN IMMEDIATE");
    try {
        auto commitAndApply = work();
        database_.Execute("COMMIT");
        const std::unique_lock memory(memory_);
        return commitAndApply();
    } catch (...) {
        try {
            database_.Execute("ROLLBACK");
        } catch (const StorageError&) {
            // The failed statement may have ended the transaction already.
        }
        throw;
    }
}

std::optional<LoginOutcome> SqliteStorage::Login(std::string_view loginKind, std::string_view loginId,
                                                 bool create, std::int64_t nowMilliseconds) {
    const std::string loginKey = LoginKey(loginKind, loginId);
    return Write([&] {
        std::optional<LoginOutcome> outcome;
        // The lookup happens under writer_, so of two simultaneous first logins with the same id
        // the second waits and then finds the player made by the first.
        const auto known = playerByLogin_.find(loginKey);
        if (known != playerByLogin_.end()) {
            // The record is copied before this login is noted, so the caller gets the previous
            // login time. With 1000 stored and a login at 5000, the outcome says 1000 and memory
            // then holds 5000. A new player's outcome has no previous time.
            outcome = LoginOutcome{players_.at(known->second), false};
        } else if (create) {
            std::string id;
            do {
                // Draws again while the id belongs to an existing player.
                id = Crypto::RandomHex(8);
            } while (players_.contains(id));
            outcome = LoginOutcome{PlayerRecord{id, std::nullopt, nowMilliseconds, std::nullopt}, true};
            // The player row goes in before the login row, whose foreign key refers to it.
            database_.Prepare("INSERT INTO players(id, created) VALUES (?, ?)")
                .Bind(1, id)
                .Bind(2, nowMilliseconds)
                .Run();
            database_.Prepare("INSERT INTO logins(kind, login_id, player_id) VALUES (?, ?, ?)")
                .Bind(1, loginKind)
                .Bind(2, loginId)
                .Bind(3, id)
                .Run();
        }
        // Known and new players both get the new time. An unknown login with create false leaves
        // outcome empty, so nothing is written and nullopt is returned.
        if (outcome) {
            database_.Prepare("UPDATE players SET last_login = ? WHERE id = ?")
                .Bind(1, nowMilliseconds)
                .Bind(2, outcome->player.playFabId)
                .Run();
        }
        // Captures copies, because the locals of the work are gone by the time Write calls the
        // closure.
        return [this, outcome, loginKey, nowMilliseconds] {
            if (outcome) {
                const std::string& id = outcome->player.playFabId;
                if (outcome->newlyCreated) {
                    players_.emplace(id, outcome->player);
                    playerOrder_.push_back(id);
                    playerByLogin_.emplace(loginKey, id);
                }
                players_.at(id).lastLoginMilliseconds = nowMilliseconds;
            }
            return outcome;
        };
    });
}

std::optional<PlayerRecord> SqliteStorage::FindPlayer(std::string_view playFabId) {
    const std::shared_lock lock(memory_);
    const auto it = players_.find(std::string(playFabId));
    if (it == players_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Unknown ids are skipped, so the result can be shorter than the request and must be matched by
// id, not by index. The order of the request is kept, and an id given twice appears twice.
std::vector<PlayerRecord> SqliteStorage::FindPlayers(const std::vector<std::string>& playFabIds) {
    const std::shared_lock lock(memory_);
    std::vector<PlayerRecord> found;
    found.reserve(playFabIds.size());
    for (const auto& id : playFabIds) {
        const auto it = players_.find(id);
        if (it != players_.end()) {
            found.push_back(it->second);
        }
    }
    return found;
}

std::optional<PlayerRecord> SqliteStorage::FindPlayerByDisplayName(std::string_view displayName) {
    const std::shared_lock lock(memory_);
    // Names are compared by their NameKey, the same form SetDisplayName stores, and not by the
    // spelling the player chose.
    const auto it = playerByNameKey_.find(NameKey(displayName));
    if (it == playerByNameKey_.end()) {
        return std::nullopt;
    }
    return players_.at(it->second);
}

NameClaim SqliteStorage::SetDisplayName(std::string_view playFabId, std::string_view displayName) {
    const std::string id(playFabId);
    const std::string key = NameKey(displayName);
    return Write([&] {
        const auto holder = playerByNameKey_.find(key);
        // A key the player already holds does not count as taken, so a new spelling with the same
        // key is accepted.
        const bool taken = holder != playerByNameKey_.end() && holder->second != id;
        if (!taken) {
            database_.Prepare("UPDATE players SET display_name = ?, name_key = ? WHERE id = ?")
                .Bind(1, displayName)
                .Bind(2, key)
                .Bind(3, id)
                .Run();
        }
        return [this, taken, id, key, name = std::string(displayName)] {
            if (taken) {
                return NameClaim::Taken;
            }
            PlayerRecord& player = players_.at(id);
            // The old key is erased before the new one is stored. If both spellings share a key,
            // the opposite order would delete the entry just written.
            if (player.displayName) {
                playerByNameKey_.erase(NameKey(*player.displayName));
            }
            player.displayName = name;
            playerByNameKey_[key] = id;
            return NameClaim::Claimed;
        };
    });
}

std::vector<PlayerRecord> SqliteStorage::ListPlayers(std::int64_t offset, std::int64_t count) {
    const std::shared_lock lock(memory_);
    std::vector<PlayerRecord> list;
    const auto size = static_cast<std::int64_t>(playerOrder_.size());
    // The end is counted from the offset as given, not from the clamped start: offset -2 with
    // count 5 lists indexes 0 to 2. Offset 10 with count 5 on 12 players lists 10 and 11.
    for (std::int64_t i = std::max<std::int64_t>(offset, 0); i < size && i < offset + count; ++i) {
        list.push_back(players_.at(playerOrder_[static_cast<std::size_t>(i)]));
    }
    return list;
}

FriendAddition SqliteStorage::AddFriend(std::string_view playFabId, std::string_view friendId,
                                        std::size_t maxFriends) {
    const std::string id(playFabId);
    const std::string other(friendId);
    return Write([&] {
        // Uses find instead of operator[], which would insert an empty list while readers may be
        // walking the map. A player without friends is checked against the local empty list.
        const auto it = friends_.find(id);
        const std::vector<std::string> none;
        const auto& list = it == friends_.end() ? none : it->second;
        FriendAddition result = FriendAddition::Added;
        // The duplicate check comes before the limit, so repeating an existing friend reports
        // AlreadyFriends even when the list is full. With maxFriends 3 and three friends, only a
        // fourth, different id gives TooManyFriends.
        if (std::find(list.begin(), list.end(), other) != list.end()) {
            result = FriendAddition::AlreadyFriends;
        } else if (list.size() >= maxFriends) {
            result = FriendAddition::TooManyFriends;
        } else {
            database_.Prepare("INSERT INTO friends(player_id, friend_id) VALUES (?, ?)")
                .Bind(1, id)
                .Bind(2, other)
                .Run();
        }
        return [this, result, id, other] {
            if (result == FriendAddition::Added) {
                // Only this player's list grows; the friend's own list is a separate entry and is
                // left alone.
                friends_[id].push_back(other);
            }
            return result;
        };
    });
}

// Returns false, without running a DELETE, when the friend was not listed. The remaining friends
// keep their order.
bool SqliteStorage::RemoveFriend(std::string_view playFabId, std::string_view friendId) {
    const std::string id(playFabId);
    const std::string other(friendId);
    return Write([&] {
        const auto it = friends_.find(id);
        const bool listed = it != friends_.end() &&
                            std::find(it->second.begin(), it->second.end(), other) != it->second.end();
        if (listed) {
            database_.Prepare("DELETE FROM friends WHERE player_id = ? AND friend_id = ?")
                .Bind(1, id)
                .Bind(2, other)
                .Run();
        }
        return [this, listed, id, other] {
            if (listed) {
                std::erase(friends_[id], other);
            }
            return listed;
        };
    });
}

std::vector<std::string> SqliteStorage::Friends(std::string_view playFabId) {
    const std::shared_lock lock(memory_);
    const auto it = friends_.find(std::string(playFabId));
    // Returns a copy, so the caller holds nothing that a later write could change after the lock
    // is released.
    return it == friends_.end() ? std::vector<std::string>{} : it->second;
}

std::map<std::string, std::string> SqliteStorage::TitleData() {
    const std::shared_lock lock(memory_);
    return titleData_;
}

// A value inserts the key or replaces what it had; nullopt removes the key, and removing an absent
// key does nothing.
void SqliteStorage::SetTitleData(std::string_view key, const std::optional<std::string>& value) {
    const std::string name(key);
    Write([&] {
        if (value) {
            database_
                .Prepare("INSERT INTO title_data(key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET "
                         "value = excluded.value")
                .Bind(1, name)
                .Bind(2, *value)
                .Run();
        } else {
            database_.Prepare("DELETE FROM title_data WHERE key = ?").Bind(1, name).Run();
        }
        return [this, name, value] {
            if (value) {
                titleData_[name] = *value;
            } else {
                titleData_.erase(name);
            }
        };
    });
}

std::vector<StatisticDefinition> SqliteStorage::StatisticDefinitions() {
    const std::shared_lock lock(memory_);
    std::vector<StatisticDefinition> list;
    for (const auto& [name, definition] : definitions_) {
        list.push_back(definition);
    }
    return list;
}

std::optional<StatisticDefinition> SqliteStorage::FindStatisticDefinition(std::string_view name) {
    const std::shared_lock lock(memory_);
    const auto it = definitions_.find(name);
    if (it == definitions_.end()) {
        return std::nullopt;
    }
    return it->second;
}

Definition SqliteStorage::DefineStatistic(std::string_view name, Aggregation aggregation) {
    const std::string statistic(name);
    return Write([&] {
        // An existing definition is left untouched, even if the call asks for a different
        // aggregation; the caller learns this from AlreadyDefined.
        const bool exists = definitions_.contains(statistic);
        if (!exists) {
            database_
                .Prepare("INSERT INTO statistic_definitions(name, aggregation, version) VALUES (?, ?, 0)")
                .Bind(1, statistic)
                .Bind(2, AggregationName(aggregation))
                .Run();
        }
        return [this, exists, statistic, aggregation] {
            if (exists) {
                return Definition::AlreadyDefined;
            }
            definitions_.emplace(statistic, StatisticDefinition{statistic, aggregation, 0});
            // Creates the empty board along with the definition, as Load does, so that the first
            // update finds it.
            boards_[statistic];
            return Definition::Created;
        };
    });
}

// An empty list of names means every defined statistic. Otherwise the values follow the order of
// the names, with a repeated name giving a repeated value. Undefined statistics and those the
// player has no value in are left out.
std::vector<StatisticValue> SqliteStorage::PlayerStatistics(std::string_view playFabId,
                                                            const std::vector<std::string>& names) {
    const std::shared_lock lock(memory_);
    std::vector<StatisticValue> values;
    const auto add = [&](const StatisticDefinition& definition) {
        const auto board = boards_.find(definition.name);
        if (board == boards_.end()) {
            return;
        }
        if (const auto place = board->second.Find(playFabId)) {
            values.push_back(StatisticValue{definition.name, place->value, definition.version});
        }
    };
    if (names.empty()) {
        for (const auto& [name, definition] : definitions_) {
            add(definition);
        }
    }
    // Does nothing after the branch above, because names is empty then.
    for (const auto& name : names) {
        const auto definition = definitions_.find(name);
        if (definition != definitions_.end()) {
            add(definition->second);
        }
    }
    return values;
}

// The time argument is unused: ties are ordered by the nextReached_ counter, which gives a
// distinct number to each stored change even within one millisecond.
std::optional<StatisticValue> SqliteStorage::UpdateStatistic(std::string_view playFabId,
                                                             std::string_view name, std::int32_t value,
                                                             std::int64_t) {
    const std::string id(playFabId);
    return Write([&] {
        std::optional<StatisticValue> stored;
        std::optional<RankedBoard::Place> place;
        const auto definition = definitions_.find(name);
        if (definition != definitions_.end()) {
            const auto before = boards_.at(definition->first).Find(id);
            // The player's first value is aggregated with nullopt, which is different from an
            // earlier value of 0.
            const std::int32_t after = Aggregate(definition->second.aggregation,
                                                 before ? std::optional(before->value) : std::nullopt, value);
            stored = StatisticValue{definition->first, after, definition->second.version};
            // An unchanged result keeps its old arrival number, so sending the same value again
            // does not push a player behind others with equal values.
            if (!before || before->value != after) {
                // The counter is read here but advanced only after the commit, so a failed write
                // uses up no number. With nextReached_ at 10, two players reaching 50 in turn get
                // 10 and 11, and the first stays ahead.
                place = RankedBoard::Place{after, nextReached_};
                database_
                    .Prepare("INSERT INTO statistics(name, player_id, value, reached) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT(name, player_id) DO UPDATE SET value = excluded.value, reached = "
                             "excluded.reached")
                    .Bind(1, definition->first)
                    .Bind(2, id)
                    .Bind(3, std::int64_t{after})
                    .Bind(4, place->reached)
                    .Run();
            }
        }
        return [this, stored, place, id] {
            // place is set only after stored, so stored can be dereferenced here. An undefined
            // statistic leaves both empty, and an unchanged value is returned without touching the
            // board.
            if (place) {
                boards_.at(stored->name).Set(id, *place);
                ++nextReached_;
            }
            return stored;
        };
    });
}

std::vector<BoardEntry> SqliteStorage::BoardRange(std::string_view statistic, std::int64_t start,
                                                  std::int64_t count) {
    const std::shared_lock lock(memory_);
    const auto board = boards_.find(statistic);
    // An undefined statistic gives an empty page, just like a start beyond the end of the board.
    return board == boards_.end() ? std::vector<BoardEntry>{} : board->second.Range(start, count);
}

std::optional<BoardEntry> SqliteStorage::BoardEntryOf(std::string_view statistic,
                                                      std::string_view playFabId) {
    const std::shared_lock lock(memory_);
    const auto board = boards_.find(statistic);
    if (board == boards_.end()) {
        return std::nullopt;
    }
    const auto place = board->second.Find(playFabId);
    if (!place) {
        return std::nullopt;
    }
    // Position has a value here because Find succeeded under the same shared lock, which keeps
    // writers out between the two calls.
    return BoardEntry{std::string(playFabId), place->value, *board->second.Position(playFabId)};
}

std::int64_t SqliteStorage::BoardSize(std::string_view statistic) {
    const std::shared_lock lock(memory_);
    const auto board = boards_.find(statistic);
    // Zero stands both for an undefined statistic and for a board without players.
    return board == boards_.end() ? 0 : board->second.Size();
}

} // namespace Zintra::Server
