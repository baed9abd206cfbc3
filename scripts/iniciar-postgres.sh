#!/usr/bin/env bash
# Starts the machine's PostgreSQL cluster on loopback and makes the role and database the
# server-mode tests use. Prints the connection settings to export.
set -euo pipefail
versao=$(ls /usr/lib/postgresql | sort -V | tail -n 1)
if ! pg_lsclusters -h | awk '{print $4}' | grep -q online; then
    pg_lsclusters -h | grep -q "^$versao main" || pg_createcluster "$versao" main >/dev/null
    pg_ctlcluster "$versao" main start
fi
porta=$(pg_lsclusters -h | awk -v v="$versao" '$1==v && $2=="main" {print $3}')
for _ in $(seq 1 30); do
    pg_isready -q -h 127.0.0.1 -p "$porta" && break
    sleep 1
done
su postgres -c "psql -q -p $porta -tAc \"SELECT 1 FROM pg_roles WHERE rolname='bravent'\"" | grep -q 1 ||
    su postgres -c "psql -q -p $porta -c \"CREATE ROLE bravent LOGIN SUPERUSER PASSWORD 'bravent-testes'\""
su postgres -c "psql -q -p $porta -tAc \"SELECT 1 FROM pg_database WHERE datname='bravent_testes'\"" | grep -q 1 ||
    su postgres -c "psql -q -p $porta -c 'CREATE DATABASE bravent_testes OWNER bravent'"
echo "BRAVENT_TESTE_PG_PORTA=$porta"
