#pragma once

namespace Zintra::Server {

// The writes that must be atomic, as Lua run inside Redis. ARGV[1] is always the key prefix of the
// title. Scores of board entries: value * 2^21 + (2^21 - 1 - order), where order counts the values
// reached on that board, so equal values sort by who reached them first (up to 2^21 - 1 reached values a
// board; later ones tie by player id) and the score stays an exact integer of a double.
struct RedisScripts {
    // ARGV: prefix, login key, create ("1"/"0"), new id, now. Answers nil (unknown, not created),
    // "retry" (the new id is taken) or {id, newly created, created, previous last login, name}.
    static constexpr const char* LOGIN = R"lua(
local p = ARGV[1]
local id = redis.call('GET', p .. 'L:' .. ARGV[2])
local created = 0
if not id then
  if ARGV[3] ~= '1' then return nil end
  id = ARGV[4]
  if redis.call('EXISTS', p .. 'P:' .. id) == 1 then return 'retry' end
  redis.call('HSET', p .. 'P:' .. id, 'c', ARGV[5])
  redis.call('ZADD', p .. 'PL', redis.call('INCR', p .. 'PQ'), id)
  redis.call('SET', p .. 'L:' .. ARGV[2], id)
  created = 1
end
local f = redis.call('HMGET', p .. 'P:' .. id, 'c', 'l', 'n')
redis.call('HSET', p .. 'P:' .. id, 'l', ARGV[5])
return {id, created, f[1], f[2], f[3]}
)lua";

    // ARGV: prefix, player, name, name key. Answers 1 when claimed, 0 when another player holds it.
    static constexpr const char* SET_DISPLAY_NAME = R"lua(
local p = ARGV[1]
local holder = redis.call('GET', p .. 'N:' .. ARGV[4])
if holder and holder ~= ARGV[2] then return 0 end
local old = redis.call('HGET', p .. 'P:' .. ARGV[2], 'k')
if old and old ~= ARGV[4] then redis.call('DEL', p .. 'N:' .. old) end
redis.call('SET', p .. 'N:' .. ARGV[4], ARGV[2])
redis.call('HSET', p .. 'P:' .. ARGV[2], 'n', ARGV[3], 'k', ARGV[4])
return 1
)lua";

    // ARGV: prefix, player, friend, most friends. Answers 0 added, 1 already friends, 2 list full.
    static constexpr const char* ADD_FRIEND = R"lua(
local p = ARGV[1]
local list = p .. 'F:' .. ARGV[2]
if redis.call('ZSCORE', list, ARGV[3]) then return 1 end
if redis.call('ZCARD', list) >= tonumber(ARGV[4]) then return 2 end
redis.call('ZADD', list, redis.call('INCR', p .. 'FQ'), ARGV[3])
return 0
)lua";

    // ARGV: prefix, statistic, player, value. Answers {stored value, version}, or nil when the statistic
    // is not defined. Max writes go through ZADD GT: a higher value always has the higher score.
    static constexpr const char* UPDATE_STATISTIC = R"lua(
local p = ARGV[1]
local aggregation = redis.call('HGET', p .. 'SD', ARGV[2])
if not aggregation then return nil end
local board = p .. 'B:' .. ARGV[2]
local shift = 2097152
local value = tonumber(ARGV[4])
local score = redis.call('ZSCORE', board, ARGV[3])
local stored = nil
if score then stored = math.floor(tonumber(score) / shift) end
local new = value
if stored then
  if aggregation == 'Max' then new = math.max(stored, value)
  elseif aggregation == 'Min' then new = math.min(stored, value)
  elseif aggregation == 'Sum' then new = math.max(-2147483648, math.min(2147483647, stored + value)) end
end
if stored == new then return {new, 0} end
local order = math.min(redis.call('INCR', p .. 'BQ:' .. ARGV[2]), shift - 1)
local entry = string.format('%.17g', new * shift + (shift - 1 - order))
if aggregation == 'Max' then
  redis.call('ZADD', board, 'GT', entry, ARGV[3])
else
  redis.call('ZADD', board, entry, ARGV[3])
end
return {new, 0}
)lua";
};

} // namespace Zintra::Server
