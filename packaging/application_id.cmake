# quorvatex_application_id(<variable> <web address>): the application id that names the
# desktop entry, the metainfo and the icon, made from the web address's host in reverse
# (https://quorvatex.example.org/ gives org.example.quorvatex), so that a build with
# another address gets its own. Hyphens and other signs become underscores and a part
# that starts with a digit gets one in front, as desktop entry and D-Bus names require.
# Empty when the address has no host of two parts or more.
function(quorvatex_application_id variable address)
  set(id "")
  if(address MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://([^/@]*@)?([^/:?#]+)")
    string(TOLOWER "${CMAKE_MATCH_2}" host)
    string(REPLACE "." ";" parts "${host}")
    list(REMOVE_ITEM parts "")  # a fully qualified name's final dot
    list(REVERSE parts)
    foreach(part IN LISTS parts)
      string(REGEX REPLACE "[^a-z0-9_]" "_" part "${part}")
      if(part MATCHES "^[0-9]")
        set(part "_${part}")
      endif()
      list(APPEND id "${part}")
    endforeach()
    list(LENGTH id count)
    if(count LESS 2)
      set(id "")
    endif()
    list(JOIN id "." id)
  endif()
  set(${variable} "${id}" PARENT_SCOPE)
endfunction()
