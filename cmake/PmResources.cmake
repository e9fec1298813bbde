# pm_add_resources(<target> <script> <image-dir> [FUNCTION <name>])
#
# Compiles the resource script with pmrc at build time and adds the generated source to
# <target>. The source defines `BOOL <name>()` (default RegisterResources), which registers
# the menus, accelerator tables, dialogs, bitmaps and icons as module 0. The PNG files of
# <image-dir> are copied beside the target's executable into "<target>-images", where the
# registration looks for them at run time. Needs the pmrc target (platform/tools).
function(pm_add_resources target script image_dir)
  cmake_parse_arguments(ARG "" "FUNCTION" "" ${ARGN})
  if(NOT ARG_FUNCTION)
    set(ARG_FUNCTION RegisterResources)
  endif()
  get_filename_component(script_path "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(image_path "${image_dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB images CONFIGURE_DEPENDS "${image_path}/*.png")
  set(runtime_folder "${target}-images")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")

  add_custom_command(
    OUTPUT "${generated}"
    COMMAND pmrc "${script_path}" -o "${generated}" --function ${ARG_FUNCTION}
            --image-dir "${image_path}" --runtime-image-dir "${runtime_folder}"
    DEPENDS pmrc "${script_path}" ${images}
    COMMENT "Compiling resource script ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE "${generated}")

  set(destination "$<TARGET_FILE_DIR:${target}>/${runtime_folder}")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_images.stamp")
  set(copy_images "")
  if(images)
    set(copy_images COMMAND ${CMAKE_COMMAND} -E copy ${images} "${destination}")
  endif()
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${destination}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${destination}"
    ${copy_images}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${images}
    COMMENT "Copying the images of ${target}"
    VERBATIM)
  add_custom_target(${target}_images DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_images)
endfunction()
