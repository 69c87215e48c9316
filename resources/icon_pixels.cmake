# Turns the raw RGBA pictures of the icon (icon_<size>.rgba in INPUT_DIR,
# four bytes a pixel) into C++ tables of 0xAARRGGBB values, and the icon
# kMainIcon made of them, in OUTPUT.
#   cmake -DINPUT_DIR=... -DSIZES=16,32,48 -DOUTPUT=... -P icon_pixels.cmake
string(REPLACE "," ";" SIZES "${SIZES}")
set(text "// Made from wdornik.svg by icon_pixels.cmake at build time.\n")
set(images "")
list(LENGTH SIZES count)
foreach(size ${SIZES})
  file(READ ${INPUT_DIR}/icon_${size}.rgba hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR expected "${size} * ${size} * 8")
  if(NOT digits EQUAL expected)
    message(FATAL_ERROR "icon_${size}.rgba holds ${digits} hex digits, not ${expected}")
  endif()
  # RRGGBBAA, eight digits a pixel, becomes 0xAARRGGBBu.
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])([0-9a-f][0-9a-f])"
         "0x\\2\\1u," values "${hex}")
  string(APPEND text "constexpr std::uint32_t kIcon${size}[] = {${values}};\n")
  string(APPEND images "{${size}, ${size}, kIcon${size}},")
endforeach()
string(APPEND text "constexpr std::array<platform::IconImage, ${count}> kMainIcon{{${images}}};\n")
file(WRITE ${OUTPUT} "${text}")
