# SPDX-License-Identifier: MIT
# The help file and the manual pages in the other languages, translated by
# po4a from po/help/<language>.po and po/man/<language>.po (the languages of
# each po4a.cfg) into <build>/data/<language>/tgwhlpu.hlp and
# <build>/dist/man/<language>/, and installed beside the English ones. A
# catalogue with an untranslated or fuzzy entry fails the build, as the
# message catalogues do.
find_program(PO4A_TRANSLATE po4a-translate REQUIRED)

# The languages a po4a configuration names.
function(tgw_po4a_languages variable config)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${config})
  file(STRINGS ${config} line REGEX "^\\[po4a_langs\\]")
  string(REGEX REPLACE "^\\[po4a_langs\\][ \t]*" "" line "${line}")
  separate_arguments(line)
  set(${variable} ${line} PARENT_SCOPE)
endfunction()

# Translates master (a path in the source tree) of po4a format into output;
# po is checked first.
function(tgw_translate output format master po language)
  set(checked ${output}.checked.mo)  # one a document: the checks of one catalogue run side by side
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -DMSGFMT=${MSGFMT} -DPO=${po} -DMO=${checked} -P ${CMAKE_SOURCE_DIR}/po/catalogue.cmake
    COMMAND ${PO4A_TRANSLATE} --format ${format} --master ${master} --po ${po} --localized ${output}
            --master-charset UTF-8 --localized-charset UTF-8 --keep 100
    DEPENDS ${CMAKE_SOURCE_DIR}/${master} ${po} ${CMAKE_SOURCE_DIR}/po/catalogue.cmake WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Translating ${master} into ${language}")
endfunction()

set(translated_documents)
tgw_po4a_languages(help_languages ${CMAKE_SOURCE_DIR}/po/help/po4a.cfg)
foreach(language ${help_languages})
  set(help ${CMAKE_BINARY_DIR}/data/${language}/tgwhlpu.hlp)
  tgw_translate(${help} xhtml data/tgwhlpu.hlp ${CMAKE_SOURCE_DIR}/po/help/${language}.po ${language})
  list(APPEND translated_documents ${help})
  install(FILES ${help} DESTINATION ${TGW_INSTALL_DATADIR}/${language})
endforeach()

tgw_po4a_languages(man_languages ${CMAKE_SOURCE_DIR}/po/man/po4a.cfg)
foreach(language ${man_languages})
  set(pages ${CMAKE_CURRENT_BINARY_DIR}/man/${language})
  set(po ${CMAKE_SOURCE_DIR}/po/man/${language}.po)
  tgw_translate(${pages}/tanglewisp.6.in man dist/man/tanglewisp.6.in ${po} ${language})
  add_custom_command(OUTPUT ${pages}/tanglewisp.6
                     COMMAND ${CMAKE_COMMAND} -DIN=${pages}/tanglewisp.6.in -DOUT=${pages}/tanglewisp.6
                             -DPROJECT_VERSION=${PROJECT_VERSION} -DTGW_FULL_DATADIR=${TGW_FULL_DATADIR}
                             -P ${CMAKE_CURRENT_SOURCE_DIR}/configure_page.cmake
                     DEPENDS ${pages}/tanglewisp.6.in configure_page.cmake)
  tgw_translate(${pages}/tgwset.1 man dist/man/tgwset.1 ${po} ${language})
  tgw_translate(${pages}/tgwsend.1 man dist/man/tgwsend.1 ${po} ${language})
  foreach(page tanglewisp.6 tgwset.1 tgwsend.1)
    add_custom_command(OUTPUT ${pages}/${page}.gz COMMAND gzip -9nc ${pages}/${page} > ${pages}/${page}.gz
                       DEPENDS ${pages}/${page})
    list(APPEND translated_documents ${pages}/${page}.gz)
    string(REGEX MATCH "[0-9]$" section ${page})
    install(FILES ${pages}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man${section})
  endforeach()
endforeach()
add_custom_target(translated_documents ALL DEPENDS ${translated_documents})
