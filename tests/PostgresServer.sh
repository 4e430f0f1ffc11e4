#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A PostgreSQL server of the tests' own: Debian's postgresql binaries, a cluster made by initdb in
# a fresh temporary folder, listening on a Unix socket in that folder only (no TCP), run by an
# unprivileged user (nobody, when the tests run as root). No system service is touched.
#
#   PostgresServer.sh start STATE   starts it; STATE receives the folder (socket folder: DIR/socket)
#   PostgresServer.sh stop STATE    stops it at once and removes the folder
#
# The cluster's superuser is "tevrani" and trusts every local connection: the tests connect with
# "host=DIR/socket user=tevrani dbname=postgres".
set -euo pipefail

action=$1
state=$2

bin=
for dir in /usr/lib/postgresql/*/bin; do
    [[ -x $dir/initdb ]] && bin=$dir
done
as_server() {
    if [[ $(id -u) == 0 ]]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

case $action in
start)
    if [[ -z $bin ]]; then
        echo "PostgresServer.sh: no PostgreSQL server in /usr/lib/postgresql/*/bin (package postgresql)" >&2
        exit 1
    fi
    folder=$(mktemp -d /tmp/tevrani-postgres.XXXXXX)
    echo "$folder" >"$state"
    mkdir "$folder/data" "$folder/socket"
    chmod 755 "$folder"
    if [[ $(id -u) == 0 ]]; then
        chown nobody: "$folder/data" "$folder/socket"
    fi
    as_server "$bin/initdb" -D "$folder/data" -U tevrani -A trust -E UTF8 --locale=C.UTF-8 \
        >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
    as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/data/server.log" -w -t 60 \
        -o "-c listen_addresses='' -k $folder/socket -c fsync=on" start >/dev/null \
        || { cat "$folder/data/server.log" >&2; exit 1; }
    ;;
stop)
    [[ -f $state ]] || exit 0
    folder=$(cat "$state")
    if [[ -n $bin && -f $folder/data/postmaster.pid ]]; then
        as_server "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null || true
    fi
    rm -rf -- "$folder" "$state"
    ;;
*)
    echo "usage: PostgresServer.sh start|stop STATE" >&2
    exit 2
    ;;
esac
