# Compiles regparm.c for 32-bit x86 and checks that the exports take their
# arguments in EAX, EDX and ECX and that a host's call puts them there.
# Without a compiler that targets 32-bit x86 the test is skipped.
execute_process(
  COMMAND ${CC} -m32 -ffreestanding -fno-pic -O1 -S -I${INCLUDE} ${SOURCE} -o -
  OUTPUT_VARIABLE asm ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message("no 32-bit x86 compilation here: ${errors}")
  return()  # a pass with no check is reported as skipped through SKIP_REGULAR_EXPRESSION
endif()
# The instructions of one function: from its label to its first ret.
function(body name out)
  string(FIND "${asm}" "\n${name}:" start)
  string(SUBSTRING "${asm}" ${start} -1 rest)
  string(FIND "${rest}" "\tret" end)
  string(SUBSTRING "${rest}" 0 ${end} fn)
  set(${out} "${fn}" PARENT_SCOPE)
endfunction()
body(DBSync dbsync)
body(Ex_F_ParametrosTransportadora screen)
body(callDbSync caller)
if(NOT dbsync MATCHES "movl[ \t]+%edx, seenHandle" OR dbsync MATCHES "%esp")
  message(FATAL_ERROR "DBSync does not take the handle from EDX:\n${dbsync}")
endif()
if(NOT screen MATCHES "movb[ \t]+%dl, seenModal" OR screen MATCHES "%esp")
  message(FATAL_ERROR "The screen export does not take the modal flag from DL:\n${screen}")
endif()
if(NOT caller MATCHES "movl[ \t]+\\$11, %eax" OR NOT caller MATCHES "movl[ \t]+\\$33, %ecx" OR caller MATCHES "push")
  message(FATAL_ERROR "A host's call does not pass the arguments in EAX, EDX, ECX:\n${caller}")
endif()
message("checked: arguments in EAX, EDX, ECX")
