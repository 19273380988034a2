# The tally the reliability scripts keep: each case says "ok NAME" or "FAIL NAME: what was seen", and the
# script ends with "N passed, N failed". Sourced, not run.
passed=0
failed=0
ok() {
  echo "ok $1"
  passed=$((passed + 1))
}
fail() {
  echo "FAIL $1: $2"
  failed=$((failed + 1))
}
