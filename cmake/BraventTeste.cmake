# bravent_teste(<nome> SOURCES <arquivos...> LIBS <alvos...>)
#
# One GoogleTest program per subsystem, linked against the subsystem's library (never recompiling
# its sources) and registered with ctest. Every test runs on the offscreen platform, in pt_BR, in a
# fresh scratch folder of its own, so nothing leaks between tests or into the source tree.
include(GoogleTest)

# Scratch databases live in memory-backed storage where the machine has it: the tests exercise the
# engines, not the disk's flush latency, which would otherwise dominate their run time.
if(EXISTS /dev/shm)
    set(BRAVENT_PASTA_TEMPORARIA /dev/shm)
else()
    set(BRAVENT_PASTA_TEMPORARIA /tmp)
endif()

function(bravent_teste nome)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${nome} ${T_SOURCES})
    target_link_libraries(${nome} PRIVATE ${T_LIBS} bravent_testes_apoio GTest::gtest GTest::gmock)
    gtest_discover_tests(${nome}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "TMPDIR=${BRAVENT_PASTA_TEMPORARIA};QT_QPA_PLATFORM=offscreen;LANG=pt_BR.UTF-8;LC_ALL=C.UTF-8;BRAVENT_AJUSTES=/nonexistent/bravent-testes.conf"
        DISCOVERY_TIMEOUT 30)
endfunction()
