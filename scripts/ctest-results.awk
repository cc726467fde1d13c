# Reads ctest's output and writes each result in at most 100 columns: count, status, seconds, then
# as much of the test's name as fits. ctest pads every result line to its longest test name, far past
# 100 columns; its "Start" lines are left out (the results name every test again), and everything
# else (a failure's output, the summary) passes through as it is.
BEGIN { width = 100 }
/^ +Start +[0-9]+: / { next }
match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) {
    head = substr($0, 1, RLENGTH)
    rest = substr($0, RLENGTH + 1)
    if (!match(rest, / \.+ */)) { print; next }
    name = substr(rest, 1, RSTART - 1)
    outcome = substr(rest, RSTART + RLENGTH)
    split(head, counter, " ")
    seconds = ""
    if (match(outcome, / +[0-9.]+ sec$/)) {
        seconds = substr(outcome, RSTART, RLENGTH)
        outcome = substr(outcome, 1, RSTART - 1)
        sub(/^ +/, "", seconds)
        sub(/ sec$/, " s", seconds)
    }
    line = sprintf("%7s %-9s %8s  %s", counter[1], outcome, seconds, name)
    if (length(line) > width) line = substr(line, 1, width - 3) "..."
    print line
    next
}
{ print }
