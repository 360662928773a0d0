# The version lives in project(VERSION) alone; everything that shows it is made
# from there. The program and its update server count versions in hundredths
# (3.91 is 391), so the minor part has exactly two digits and there is no third.
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9][0-9]$")
  message(FATAL_ERROR "project(VERSION) must read MAJOR.HH, such as 3.91, not ${PROJECT_VERSION}")
endif()
math(EXPR NALOGAR_VERSION_NUMBER "${PROJECT_VERSION_MAJOR} * 100 + ${PROJECT_VERSION_MINOR}")

# The release date shown in the package's changelog and the software centre:
# SOURCE_DATE_EPOCH when set (package.sh sets it from the last commit), so a
# package is made the same way twice.
string(TIMESTAMP NALOGAR_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP NALOGAR_RELEASE_YEAR "%Y" UTC)
string(TIMESTAMP NALOGAR_RELEASE_STAMP "%a, %d %b %Y 00:00:00 +0000" UTC)

set(NALOGAR_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
