# shellcheck shell=bash
# Sourced by scripts/test (and by .ci/run for its process helpers): steps that need no core of
# their own run beside a build or a test run, each in the background with what it prints kept in
# a file. A step that fails stops the run when it fails: the command it runs beside is stopped
# with everything it started, the step's output is shown and the script ends.
#
#   beside NAME COMMAND...   starts COMMAND (a function or a program) beside what comes next
#   watched COMMAND...       runs COMMAND (a build, a test run), watching the steps beside it:
#                            its own status, or the end of the script when a step fails first
#   joined NAME              waits for the step NAME, shows its output, and ends the script
#                            when it failed
#   stop_beside              stops whatever still runs and removes the kept output: the
#                            script's EXIT trap
#   process_tree PID         PID and every process it started, and they started, still running
#   stop_tree PID            stops PID and every process of its tree, at once
#
#   bash scripts/beside.sh --self-test   a stand-in check that fails ends the run before the
#                                        stand-in build it runs beside ends; a run whose steps
#                                        pass passes, and one whose build fails fails
#
# Each command runs in a process group of its own (job control on while it starts), so that a
# signal meant for it reaches none of the script's own processes. The processes a build or a
# test run starts may be in groups of their own too (ninja starts each compile in one), so a
# command is stopped through its tree of processes, frozen first so that none starts another
# unseen, then ended.

declare -A beside_pids=()
declare -A beside_status=()
beside_scratch=
watched_pid=

# The pids, one a line, of $1 and of every process below it that has not ended.
process_tree() {
    ps -e -o pid= -o ppid= -o stat= | awk -v root="$1" '
        $3 !~ /^Z/ { parent[$1] = $2 }
        END {
            for (p in parent) {
                q = p
                while (q != root && (q in parent) && q > 1) {
                    q = parent[q]
                }
                if (q == root) {
                    print p
                }
            }
        }'
}

stop_tree() {
    local root=$1 seen=" " pid found
    # Frozen until no new process shows: a stopped process starts none.
    while :; do
        found=0
        for pid in $(process_tree "$root"); do
            if [[ "$seen" != *" $pid "* ]]; then
                kill -STOP "$pid" 2>/dev/null || true
                seen+="$pid "
                found=1
            fi
        done
        [ "$found" -eq 1 ] || break
    done
    for pid in $seen; do
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
    done
    wait "$root" 2>/dev/null || true
}

beside() {
    local name=$1
    shift
    if [ -z "$beside_scratch" ]; then
        beside_scratch="$(mktemp -d)"
    fi
    set -m
    (set -euo pipefail; "$@") </dev/null >"$beside_scratch/$name" 2>&1 &
    beside_pids[$name]=$!
    set +m
}

# The name of the step whose pid is $1.
beside_name() {
    local name
    for name in "${!beside_pids[@]}"; do
        if [ "${beside_pids[$name]}" = "$1" ]; then
            echo "$name"
            return 0
        fi
    done
    return 1
}

watched() {
    set -m
    "$@" &
    watched_pid=$!
    set +m
    local ended status name running pid
    while :; do
        running=()
        for name in "${!beside_pids[@]}"; do
            if [ -z "${beside_status[$name]+set}" ]; then
                running+=("${beside_pids[$name]}")
            fi
        done
        ended=
        status=0
        wait -n -p ended "$watched_pid" "${running[@]}" || status=$?
        if [ -z "$ended" ]; then
            # Nothing to wait for: the command's status was lost, which passes nothing.
            echo "$(basename "$0"): lost the status of $*" >&2
            return 127
        fi
        if [ "$ended" = "$watched_pid" ]; then
            watched_pid=
            return "$status"
        fi
        name=$(beside_name "$ended")
        beside_status[$name]=$status
        if [ "$status" -ne 0 ]; then
            pid=$watched_pid
            watched_pid=
            stop_tree "$pid"
            echo "$(basename "$0"): $name failed; $* stopped" >&2
            joined "$name"
        fi
    done
}

joined() {
    local name=$1 status=0
    if [ -n "${beside_status[$name]+set}" ]; then
        status=${beside_status[$name]}
    else
        wait "${beside_pids[$name]}" || status=$?
    fi
    unset "beside_pids[$name]" "beside_status[$name]"
    cat "$beside_scratch/$name"
    if [ "$status" -ne 0 ]; then
        echo "$(basename "$0"): $name failed (above)" >&2
        exit 1
    fi
}

stop_beside() {
    local name
    if [ -n "$watched_pid" ]; then
        stop_tree "$watched_pid"
        watched_pid=
    fi
    for name in "${!beside_pids[@]}"; do
        stop_tree "${beside_pids[$name]}"
    done
    if [ -n "$beside_scratch" ]; then
        rm -rf "$beside_scratch"
    fi
}

# The self-test runs the functions above in a script of its own, as scripts/test does: a step
# beside, the command watched, the step joined.
beside_self_test() {
    local here scratch status start elapsed failed=0
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    scratch="$(mktemp -d)"
    # The stand-in build starts a process in a group of its own (in a session of its own), as
    # ninja starts a compile, and writes both pids.
    cat >"$scratch/build" <<'EOF'
echo $$ >"$1/build.pid"
setsid sleep "$2" &
echo $! >"$1/compile.pid"
wait
[ "$3" = pass ]
EOF
    cat >"$scratch/run" <<'EOF'
set -euo pipefail
source "$1"
trap stop_beside EXIT
check() {
    echo "the check's finding"
    sleep "$2"
    [ "$1" = pass ]
}
beside "the stand-in check" check "$2" "$3"
if ! watched bash "$4/build" "$4" "$5" "$6"; then
    joined "the stand-in check"
    echo "the build failed" >&2
    exit 1
fi
joined "the stand-in check"
echo "the run ended"
EOF
    # run CHECK CHECK_SECONDS BUILD BUILD_SECONDS: the run's status, output in $scratch/out.
    run() {
        rm -f "$scratch"/*.pid
        local s=0
        bash "$scratch/run" "$here/beside.sh" "$1" "$2" "$scratch" "$4" "$3" >"$scratch/out" 2>&1 ||
            s=$?
        return "$s"
    }
    fail() {
        echo "beside self-test: $1" >&2
        sed 's/^/  | /' "$scratch/out" >&2
        failed=1
    }
    # Neither process of the stand-in build runs (one ended and not yet reaped is gone).
    gone() {
        local file state
        for file in "$scratch/build.pid" "$scratch/compile.pid"; do
            [ -s "$file" ] || return 1
            state=$(ps -o stat= -p "$(cat "$file")" || true)
            if [ -n "$state" ] && [[ "$state" != Z* ]]; then
                return 1
            fi
        done
        return 0
    }

    # A check that fails after a second, beside a build of a minute: the run ends at once,
    # failed, with the check's output, and nothing of the build still runs.
    start=$SECONDS
    status=0
    run fail 1 pass 60 || status=$?
    elapsed=$((SECONDS - start))
    if [ "$status" -eq 0 ]; then
        fail "a failing check passed the run"
    elif [ "$elapsed" -ge 30 ]; then
        fail "a failing check ended the run only after ${elapsed}s, with the build beside it"
    elif ! grep -q "the check's finding" "$scratch/out"; then
        fail "a failing check ended the run without its output"
    elif grep -q "the run ended" "$scratch/out"; then
        fail "the run went on after a failing check"
    fi
    sleep 0.2
    if ! gone; then
        fail "the build beside a failing check still runs"
    fi
    # A check that passes at once beside a build that passes: the run passes, with the check's
    # output.
    status=0
    run pass 0 pass 1 || status=$?
    if [ "$status" -ne 0 ] || ! grep -q "the check's finding" "$scratch/out" ||
        ! grep -q "the run ended" "$scratch/out"; then
        fail "a run whose check and build pass did not pass"
    fi
    # A build that fails beside a check that passes: the run fails.
    status=0
    run pass 0 fail 1 || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "the build failed" "$scratch/out"; then
        fail "a build that failed passed the run"
    fi
    # A check that fails after the build has ended: the run fails at the join.
    status=0
    run fail 2 pass 0 || status=$?
    if [ "$status" -eq 0 ] || grep -q "the run ended" "$scratch/out"; then
        fail "a check that failed after the build passed the run"
    fi

    rm -rf "$scratch"
    if [ "$failed" -ne 0 ]; then
        return 1
    fi
    echo "beside self-test: a failing check stops the build beside it at once; passing and" \
        "failing runs are told apart"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    if [ "${1:-}" != "--self-test" ]; then
        echo "usage: bash scripts/beside.sh --self-test (the script is sourced otherwise)" >&2
        exit 2
    fi
    beside_self_test
fi
