#!/usr/bin/env bash
# A compiler launcher that records what each compile cost: appends "<processor seconds> <real seconds> <output>"
# to the log named first, then exits as the compile did. The build's figures use it to weigh objects apart from
# the machine's load: cmake -DORBISK_COMPILE_TIMES=<log> (benchmarks/build_times.sh --objects).
log=$1
shift
output=-
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  if [ "${args[i]}" = -o ]; then output=${args[i + 1]}; fi
done
times=$(mktemp)
status=0
/usr/bin/time -q -f '%U %S %e' -o "$times" "$@" || status=$?
read -r user system real <"$times"
rm -f "$times"
echo "$(echo "$user + $system" | bc -l) $real $output" >>"$log"
exit $status
