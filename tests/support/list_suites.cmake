# Run by ctest (through mj_gtest_suites in tests/CMakeLists.txt) whenever the test program is newer
# than its list: asks the program for its tests and writes one ctest test per test suite, named
# PROGRAM:SUITE, which runs that suite's cases in one process (--gtest_filter=SUITE.*).
#
# Why suites and not cases: a test process spends about a third of a second loading Qt and the
# web engine before its first case, more than most cases take; one process per case made that
# start-up most of the test command's time. Every case still runs, and each starts from the
# program's start state (the test main resets it before every case).
#
# In: EXE, PROGRAM, WORKDIR, LIST (the file written; LIST.failed when the listing fails), TIMEOUT
# (seconds for the listing).
execute_process(
  COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  TIMEOUT ${TIMEOUT}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  # A program that cannot list its tests is one failing test (the listing itself, so that its
  # output shows), not an empty list; the list is asked for again on the next run.
  file(REMOVE "${LIST}")
  file(WRITE "${LIST}.failed" "add_test([==[${PROGRAM}:LIST_FAILED]==] [==[${EXE}]==] --gtest_list_tests)\n")
  return()
endif()
# Suites are the lines that do not start with a blank: "Suite." or "Prefix/Suite.  # TypeParam...".
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(body "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND body "add_test([==[${PROGRAM}:${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                       "set_tests_properties([==[${PROGRAM}:${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
  endif()
endforeach()
file(REMOVE "${LIST}.failed")
file(WRITE "${LIST}" "${body}")
