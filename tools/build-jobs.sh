#!/usr/bin/env bash
# Prints how many compile jobs fit this machine now: one per core, but no more than the free memory
# allows (a sanitizer build of one file takes up to about a gigabyte), and at least two.
set -euo pipefail
cores=$(nproc)
free_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(( free_gb < cores ? free_gb : cores ))
echo $(( jobs < 2 ? 2 : jobs ))
