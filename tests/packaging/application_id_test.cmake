# The application id made from the web address, for a table of addresses:
# cmake -P application_id_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/application_id.cmake)

set(cases
  "https://quorvatex.example.org/|org.example.quorvatex"
  "http://quorvatex.example.org|org.example.quorvatex"
  "HTTPS://Quorvatex.Example.ORG/docs/|org.example.quorvatex"
  "https://user@quorvatex.example.org:8443/path?q=1#top|org.example.quorvatex"
  "https://my-site.example.com/|com.example.my_site"
  "https://3d.example.net/|net.example._3d"
  "https://example.org./|org.example"
  "https://localhost/|"
  "quorvatex.example.org|"
  "|")
set(failed 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 address)
  list(LENGTH case fields)
  set(expected "")
  if(fields GREATER 1)
    list(GET case 1 expected)
  endif()
  quorvatex_application_id(id "${address}")
  if(NOT id STREQUAL expected)
    message(SEND_ERROR "'${address}' gives '${id}', not '${expected}'")
    set(failed 1)
  endif()
endforeach()
if(NOT failed)
  message(STATUS "application id: all cases passed")
endif()
