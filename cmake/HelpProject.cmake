# Writes the Qt Help project file PROJECT for the pages in the folder PAGES.
#
# contents.txt lists the pages in order; an indented page belongs to the chapter above it. Each page gives its own
# <title>, and in <meta> lines its index "keywords" and the "contexts" by whose numbers the programs open it.
cmake_minimum_required(VERSION 3.25)

function(read_meta html name result)
    set(values)
    if(html MATCHES "<meta name=\"${name}\" content=\"([^\"]*)\"")
        string(REPLACE "&amp;" "and" values "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "[ \n]*,[ \n]*" ";" values "${values}")
    endif()
    set(${result} "${values}" PARENT_SCOPE)
endfunction()

file(STRINGS ${PAGES}/contents.txt lines REGEX "\\.html$")
set(contents "")
set(keywords "")
set(closeChapter "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" page)
    file(READ ${PAGES}/${page} html)
    if(NOT html MATCHES "<title>([^<]+)</title>")
        message(FATAL_ERROR "help/${page} has no title")
    endif()
    string(REPLACE "\"" "&quot;" title "${CMAKE_MATCH_1}")
    if(line STREQUAL page)
        string(APPEND contents "${closeChapter}<section title=\"${title}\" ref=\"${page}\">\n")
        set(closeChapter "</section>\n")
    else()
        string(APPEND contents "  <section title=\"${title}\" ref=\"${page}\"/>\n")
    endif()

    read_meta("${html}" keywords names)
    foreach(name IN LISTS names)
        string(APPEND keywords "<keyword name=\"${name}\" ref=\"${page}\"/>\n")
    endforeach()
    read_meta("${html}" contexts ids)
    foreach(id IN LISTS ids)
        string(APPEND keywords "<keyword name=\"${title}\" id=\"${id}\" ref=\"${page}\"/>\n")
    endforeach()
endforeach()

file(GLOB files RELATIVE ${PAGES} ${PAGES}/*.html ${PAGES}/*.css ${PAGES}/*.png)
list(TRANSFORM files REPLACE "(.+)" "<file>\\1</file>\n")
list(JOIN files "" files)

file(WRITE ${PROJECT} "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QtHelpProject version=\"1.0\">
<namespace>varnel.atlas</namespace>
<virtualFolder>manual</virtualFolder>
<filterSection>
<toc>\n${contents}${closeChapter}</toc>
<keywords>\n${keywords}</keywords>
<files>\n${files}</files>
</filterSection>
</QtHelpProject>
")
