# Precompiled headers: the standard library, Qt and GoogleTest headers most sources include,
# parsed once a target instead of once a unity batch. Only the libraries' own headers are here:
# a change to the program's headers never rebuilds a precompiled header.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns them off.

set(VORBLEN_PCH_STANDARD
    <algorithm> <array> <atomic> <cerrno> <charconv> <chrono> <climits> <cmath> <cstddef>
    <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <functional> <limits> <memory> <mutex>
    <optional> <string> <string_view> <system_error> <thread> <utility> <vector>)

set(VORBLEN_PCH_QT
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QFont> <QGridLayout>
    <QGuiApplication> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMainWindow>
    <QMenu> <QMouseEvent> <QObject> <QPainter> <QPainterPath> <QPointer> <QPushButton> <QScreen>
    <QString> <QTimer> <QVBoxLayout> <QWheelEvent> <QWidget>)

# The core, the simulated controller and the fuzzed readers: the standard library.
function(vorblen_precompile_core target)
  target_precompile_headers(${target} PRIVATE ${VORBLEN_PCH_STANDARD})
endfunction()

# The windows: the standard library and the Qt widgets they are built from.
function(vorblen_precompile_ui target)
  target_precompile_headers(${target} PRIVATE ${VORBLEN_PCH_STANDARD} ${VORBLEN_PCH_QT})
endfunction()

# The core's tests: GoogleTest and the standard library.
function(vorblen_precompile_tests target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${VORBLEN_PCH_STANDARD} <fstream> <set>)
endfunction()

# The window tests: GoogleTest, the standard library, Qt and its test library.
function(vorblen_precompile_ui_tests target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${VORBLEN_PCH_STANDARD} <fstream> <set>
                            ${VORBLEN_PCH_QT} <QTest>)
endfunction()
