# vantor_layer(NAME DIR DEPS...): a static library of every .cpp in DIR (not recursive).
# A layer without sources yet becomes an interface library, so dependants link either way.
# Sources named *Kernels.cpp, and the resampler, are pixel loops: they get -O3 so the compiler
# vectorises them.
function(vantor_layer name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        foreach(src IN LISTS sources)
            if(src MATCHES "(Kernels|Resampler)\\.cpp$")
                set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-O3")
            endif()
        endforeach()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# vantor_unit_test(NAME DIR DEPS...): one GoogleTest program of every .cpp in tests/unit/DIR.
# Discovery runs at test time, inside the test environment (a Qt main must still return early
# for --gtest_list_tests).
function(vantor_unit_test name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
    # A folder with its own main.cpp (a Qt application, say) brings its own entry point.
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/tests/unit/${dir}/main.cpp)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_compile_definitions(${name} PRIVATE
        VANTOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VANTOR_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
