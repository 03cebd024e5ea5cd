# Copies into FOLDER the libraries that the programs and plug-ins given load, followed through what each of them
# loads in turn, from the folders given (what was cross-built, mingw-w64's runtime). A library found in none of
# them must be part of Windows itself (Wine has each of those): anything else stops the install.
#
#   FOLDER     the installed folder
#   MODULES    the programs and plug-ins, inside FOLDER
#   LIBRARIES  the folders to look in
# As the rest of the install, the libraries are stripped when it strips (cmake --install --strip).
# Windows finds a library whatever the case of its name: so are they looked for here.

cmake_minimum_required(VERSION 3.25)
foreach(folder ${LIBRARIES})
  file(GLOB dlls ${folder}/*.dll)
  foreach(dll ${dlls})
    get_filename_component(name ${dll} NAME)
    string(TOLOWER ${name} key)
    if(NOT DEFINED library_${key})
      set(library_${key} ${dll})
    endif()
  endforeach()
endforeach()

set(queue ${MODULES})
set(copied)
while(queue)
  list(POP_FRONT queue module)
  execute_process(COMMAND x86_64-w64-mingw32-objdump -p ${module} OUTPUT_VARIABLE imports COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" names "${imports}")
  foreach(line ${names})
    string(REGEX REPLACE "DLL Name: " "" name "${line}")
    string(STRIP "${name}" name)
    string(TOLOWER ${name} key)
    if(key IN_LIST copied)
      continue()
    endif()
    if(DEFINED library_${key})
      list(APPEND copied ${key})
      file(INSTALL ${library_${key}} DESTINATION ${FOLDER})
      get_filename_component(file_name ${library_${key}} NAME)
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND x86_64-w64-mingw32-strip --strip-unneeded ${FOLDER}/${file_name} COMMAND_ERROR_IS_FATAL ANY)
      endif()
      list(APPEND queue ${FOLDER}/${file_name})
    elseif(NOT key MATCHES "^(api|ext)-ms-" AND NOT EXISTS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/${key})
      message(FATAL_ERROR "${module} loads ${name}, which is neither built here nor part of Windows")
    endif()
  endforeach()
endwhile()
