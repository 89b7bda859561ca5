# The installable kit: `cmake --install <build> --prefix <P>` puts under P
#   bin/                      capture-checks, regsvr and the controls Brellix.OCX and
#                             Remitra.dll (beside the host, where it looks for them)
#   lib/                      libwinplat.so, libRaveloAPI.so
#   include/checkcapture/     the public headers (test seams left out) and the controls'
#                             headers for hosts (CC_KIT_CONTROL_HEADERS)
#   lib/cmake/CheckCapture/   CheckCaptureConfig.cmake + version file: find_package(CheckCapture)
#                             gives CheckCapture::winplat and CheckCapture::RaveloAPI
#   lib/pkgconfig/checkcapture.pc
# Every install rule of the tree is in this file.

# The folders whose headers make up the kit's public headers (the platform stand-in and the
# device library; the control frameworks are linked into the controls and stay out), and the
# test seams in them that stay out.
set(CC_KIT_HEADER_DIRS ${PROJECT_SOURCE_DIR}/platform/include
                       ${PROJECT_SOURCE_DIR}/platform/ravelo/include)
set(CC_KIT_HEADER_EXCLUDES "ravelo_test*.h" "testing")
set(CC_KIT_VERSION 1.0.0)

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(_kit_include ${CMAKE_INSTALL_INCLUDEDIR}/checkcapture)
set(_kit_cmake ${CMAKE_INSTALL_LIBDIR}/cmake/CheckCapture)

# Installed programs and modules find the kit's libraries relative to themselves.
file(RELATIVE_PATH _bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(capture-checks regsvr Brellix Remitra PROPERTIES INSTALL_RPATH
                                                                        "$ORIGIN/${_bin_to_lib}")
set_target_properties(winplat RaveloAPI PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS winplat RaveloAPI LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS capture-checks regsvr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Brellix Remitra LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})

set(_excludes)
foreach(pattern IN LISTS CC_KIT_HEADER_EXCLUDES)
  list(APPEND _excludes PATTERN ${pattern} EXCLUDE)
endforeach()
foreach(dir IN LISTS CC_KIT_HEADER_DIRS)
  install(DIRECTORY ${dir}/ DESTINATION ${_kit_include} FILES_MATCHING PATTERN "*.h" ${_excludes})
endforeach()
install(FILES ${CC_KIT_CONTROL_HEADERS} DESTINATION ${_kit_include})

# The package: imported targets made by the config file from the installed files, so that
# the build's own targets need no export set.
file(RELATIVE_PATH _cmake_to_prefix /${_kit_cmake} /)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kit/CheckCaptureConfig.cmake @ONLY CONTENT [=[
# CheckCapture: the check-capture kit (platform stand-in, simulated device library, the
# Brellix and Remitra controls). Imported targets: CheckCapture::winplat (Windows API and
# COM/OLE Automation subsets), CheckCapture::RaveloAPI (the device library). Variables:
# CheckCapture_BIN_DIR (capture-checks, regsvr and the controls), CheckCapture_BRELLIX and
# CheckCapture_REMITRA (the control modules).
get_filename_component(_cc_prefix "${CMAKE_CURRENT_LIST_DIR}/@_cmake_to_prefix@" ABSOLUTE)
include(CMakeFindDependencyMacro)
find_dependency(Threads)
foreach(_cc_lib winplat RaveloAPI)
  if(NOT TARGET CheckCapture::${_cc_lib})
    add_library(CheckCapture::${_cc_lib} SHARED IMPORTED)
    set_target_properties(CheckCapture::${_cc_lib} PROPERTIES
      IMPORTED_LOCATION "${_cc_prefix}/@CMAKE_INSTALL_LIBDIR@/lib${_cc_lib}.so"
      INTERFACE_INCLUDE_DIRECTORIES "${_cc_prefix}/@_kit_include@")
  endif()
endforeach()
set_property(TARGET CheckCapture::winplat PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads
                                                   ${CMAKE_DL_LIBS})
set_property(TARGET CheckCapture::RaveloAPI PROPERTY INTERFACE_LINK_LIBRARIES
                                                     CheckCapture::winplat)
set(CheckCapture_BIN_DIR "${_cc_prefix}/@CMAKE_INSTALL_BINDIR@")
set(CheckCapture_BRELLIX "${CheckCapture_BIN_DIR}/Brellix.OCX")
set(CheckCapture_REMITRA "${CheckCapture_BIN_DIR}/Remitra.dll")
unset(_cc_lib)
unset(_cc_prefix)
]=])
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kit/CheckCaptureConfigVersion.cmake
                                 VERSION ${CC_KIT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/kit/CheckCaptureConfig.cmake
              ${CMAKE_BINARY_DIR}/kit/CheckCaptureConfigVersion.cmake DESTINATION ${_kit_cmake})

file(RELATIVE_PATH _pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kit/checkcapture.pc.in @ONLY CONTENT [=[
prefix=${pcfiledir}/@_pc_to_prefix@
libdir=${prefix}/@CMAKE_INSTALL_LIBDIR@
includedir=${prefix}/@_kit_include@

Name: checkcapture
Description: Check-capture kit: Windows API and COM/OLE Automation stand-in and the simulated scanner's device library
Version: @CC_KIT_VERSION@
Cflags: -I${includedir}
Libs: -L${libdir} -Wl,-rpath,${libdir} -lwinplat -lRaveloAPI
Libs.private: -lpthread -ldl
]=])
install(FILES ${CMAKE_BINARY_DIR}/kit/checkcapture.pc.in DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        RENAME checkcapture.pc)
