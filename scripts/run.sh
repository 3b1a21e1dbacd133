#!/usr/bin/env bash
# Installs what is missing, builds the host with the module and starts it.
# The first start creates the demo databases in the documents folder
# (~/Documents/ZIM); later starts reuse them. Arguments go to korvel-host,
# for example: bash scripts/run.sh --access 2 --open frmKorARZ
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default --target korvel-host
exec build/bin/korvel-host --module "$PWD/build/lib/libkorvel.so" "$@"
