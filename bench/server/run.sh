#!/bin/sh
# The server benchmark, run by hand (never in ctest): GetLeaderboard (15 entries with profiles) and
# GetLeaderboardAroundPlayer on a title of 100,000 players, at 64 keep-alive connections, beside nginx
# serving a static file of the same size; the same core behind cpp-httplib; and statistic writes on
# SQLite and on Redis with its append-only file synced before each answer, every second, or off.
#   bench/server/run.sh            (PLAYERS=100000 THREADS=4 DURATION=10 ROUNDS=3 to change)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
players=${PLAYERS:-100000}
threads=${THREADS:-4}
duration=${DURATION:-10}
build=$root/build/bench
cd "$root"
scripts/install-deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j6 --target zintra-server server_bench_seed server_bench_httplib >/dev/null

work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
wait_for_port() {
    for _ in $(seq 1 200); do
        curl -s -o /dev/null "http://127.0.0.1:$1/" && return 0
        sleep 0.05
    done
    echo "nothing listens on $1" >&2
    exit 1
}
# cpu_ticks PID...: user and system time of these processes, all their threads, in clock ticks
cpu_ticks() {
    for pid in "$@"; do cat /proc/"$pid"/task/*/stat; done | awk '{t += $14 + $15} END {print t}'
}
# wrk URL [BODY]: prints "requests/s p99 CPU-µs-per-request", the CPU being that of the processes in
# $serving. On a shared machine throughput follows the load; the CPU a request costs hardly does.
measure() {
    before=$(cpu_ticks $serving)
    if [ $# -gt 1 ]; then
        out=$(ZINTRA_TICKET=$ticket ZINTRA_BODY=$2 wrk -t"$threads" -c64 -d"${duration}s" --latency -s "$root/bench/server/post.lua" "$1")
    else
        out=$(wrk -t"$threads" -c64 -d"${duration}s" --latency "$1")
    fi
    after=$(cpu_ticks $serving)
    echo "$out" | grep -q "Non-2xx" && { echo "$out" >&2; echo "non-2xx answers" >&2; exit 1; }
    rps=$(echo "$out" | awk '/Requests\/sec/ {print $2}')
    p99=$(echo "$out" | awk '$1 == "99%" {print $2}')
    requests=$(echo "$out" | awk '/requests in/ {print $1}')
    cpu=$(awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v n="$requests" 'BEGIN {printf "%.1f", t / hz / n * 1e6}')
    echo "$rps $p99 $cpu"
}
login() {
    curl -s -X POST "http://127.0.0.1:$1/Client/LoginWithCustomID" -H 'Content-Type: application/json' \
        -d "{\"TitleId\":\"BENCH\",\"CustomId\":\"$2\",\"CreateAccount\":true}" |
        python3 -c 'import json, sys; print(json.load(sys.stdin)["data"]["SessionTicket"])'
}

seeded=$build/server-bench-$players.sqlite3
if [ ! -f "$seeded" ]; then
    echo "seeding $players players (once; kept in $seeded)"
    rm -f "$seeded.partial"*
    "$build/bench/server_bench_seed" --db "$seeded.partial" --players "$players"
    mv "$seeded.partial" "$seeded"
fi
cp "$seeded" "$work/title.sqlite3"
cp "$seeded" "$work/httplib.sqlite3"

limits="--calls-per-player 1000000000 --logins-per-address 1000000"
port=$(free_port)
"$build/app/zintra-server" serve --quiet --listen "127.0.0.1:$port" --title-id BENCH --secret-key-file "$work/key" \
    --db "$work/title.sqlite3" --threads "$threads" $limits >"$work/server.log" 2>&1 &
server_pid=$!
pids="$pids $!"
wait_for_port "$port"
ticket=$(login "$port" "p$((players / 2))")
profile='"ProfileConstraints":{"ShowDisplayName":true,"ShowCreated":true,"ShowLastLogin":true}'
top="{\"StatisticName\":\"PI\",\"StartPosition\":0,\"MaxResultsCount\":15,$profile}"
around="{\"StatisticName\":\"PI\",\"MaxResultsCount\":15,$profile}"
size=$(curl -s -X POST "http://127.0.0.1:$port/Client/GetLeaderboard" -H 'Content-Type: application/json' \
    -H "X-Authorization: $ticket" -d "$top" | wc -c)

mkdir -p "$work/www"
# nginx workers run as an unprivileged user.
chmod a+rx "$work" "$work/www"
head -c "$size" /dev/zero | tr '\0' 'x' >"$work/www/board.json"
nginx_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
daemon off;
worker_processes $threads;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
    access_log off;
    keepalive_requests 1000000;
    client_body_temp_path $work/body;
    proxy_temp_path $work/proxy;
    fastcgi_temp_path $work/fastcgi;
    uwsgi_temp_path $work/uwsgi;
    scgi_temp_path $work/scgi;
    server {
        listen 127.0.0.1:$nginx_port;
        location / { root $work/www; }
    }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
pids="$pids $!"
wait_for_port "$nginx_port"
nginx_workers=$(pgrep -P "$nginx_pid" | tr '\n' ' ')

httplib_port=$(free_port)
cp "$work/key" "$work/httplib.key"
"$build/bench/server_bench_httplib" --db "$work/httplib.sqlite3" --secret-key-file "$work/httplib.key" \
    --port "$httplib_port" --threads 64 >"$work/httplib.log" 2>&1 &
httplib_pid=$!
pids="$pids $!"
wait_for_port "$httplib_port"

echo "players $players, $threads threads each, 64 connections, ${duration} s a run, answer $size bytes"
# The machine is shared: rounds alternate the contenders and the median round of each is reported.
rounds=${ROUNDS:-3}
for round in $(seq 1 "$rounds"); do
    serving=$nginx_workers measure "http://127.0.0.1:$nginx_port/board.json" >>"$work/nginx.runs"
    serving=$server_pid measure "http://127.0.0.1:$port/Client/GetLeaderboard" "$top" >>"$work/top.runs"
    serving=$server_pid measure "http://127.0.0.1:$port/Client/GetLeaderboardAroundPlayer" "$around" >>"$work/around.runs"
    serving=$httplib_pid measure "http://127.0.0.1:$httplib_port/Client/GetLeaderboard" "$top" >>"$work/httplib.runs"
done
python3 - "$work" <<'REPORT'
import statistics, sys
def median(name):
    runs = sorted((float(r), p, float(c)) for r, p, c in (line.split() for line in open(f"{sys.argv[1]}/{name}.runs")))
    return runs[len(runs) // 2]
rows = [("nginx static file", "nginx"), ("GetLeaderboard", "top"), ("GetLeaderboardAroundPlayer", "around"),
        ("GetLeaderboard, cpp-httplib front", "httplib")]
found = {key: median(key) for _, key in rows}
for label, key in rows:
    print(f"{label:34} {found[key][0]:10.0f} req/s  p99 {found[key][1]:8}  CPU {found[key][2]:5.1f} µs a request")
nginx = found['nginx'][0]
print(f"ours / nginx: GetLeaderboard {100 * found['top'][0] / nginx:.0f}%, "
      f"GetLeaderboardAroundPlayer {100 * found['around'][0] / nginx:.0f}%; "
      f"around / top: {found['around'][0] / found['top'][0]:.2f}")
cpu = found['nginx'][2]
print(f"nginx's CPU a request / ours: GetLeaderboard {100 * cpu / found['top'][2]:.0f}%, "
      f"GetLeaderboardAroundPlayer {100 * cpu / found['around'][2]:.0f}%")
REPORT

write="{\"FunctionName\":\"updateStats\",\"FunctionParameter\":{\"inputValue\":{\"id\":1,\"stats\":[{\"Name\":\"PI\",\"Value\":5}]}}}"
ticket=$(login "$port" "writer")
set -- $(serving=$server_pid measure "http://127.0.0.1:$port/Client/ExecuteCloudScript" "$write")
echo "updateStats, SQLite (WAL, synchronous=NORMAL)       $1 req/s  p99 $2"

for fsync in always everysec off; do
    aof=$fsync
    if [ "$fsync" = off ]; then set -- --appendonly no; else set -- --appendonly yes --appendfsync "$fsync"; fi
    mkdir -p "$work/redis-$aof"
    redis-server --port 0 --unixsocket "$work/redis-$aof/sock" --dir "$work/redis-$aof" "$@" \
        --save "" >"$work/redis-$aof/log" 2>&1 &
    pids="$pids $!"
    sleep 0.3
    redis_port=$(free_port)
    "$build/app/zintra-server" serve --quiet --listen "127.0.0.1:$redis_port" --title-id BENCH \
        --secret-key-file "$work/key" --redis "unix://$work/redis-$aof/sock" --threads "$threads" $limits \
        >"$work/redis-$aof/server.log" 2>&1 &
    redis_server_pid=$!
    pids="$pids $!"
    wait_for_port "$redis_port"
    ticket=$(login "$redis_port" "writer")
    set -- $(serving=$redis_server_pid measure "http://127.0.0.1:$redis_port/Client/ExecuteCloudScript" "$write")
    echo "updateStats, Redis (append-only file: $aof)         $1 req/s  p99 $2"
done
