#!/usr/bin/env bash
# Plants includes in a scratch tree and checks that scripts/check-layers.sh flags exactly the
# ones that cross the layers, and fails because of them.
#   CheckLayersTest.sh CHECK_LAYERS_SCRIPT
set -uo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# file | the include line | "flagged" or "clean"
cases=(
    'src/calc/Up.h|#include "model/PaymentData.h"|flagged'
    'src/model/Up.cpp|#include "store/MonthFile.h"|flagged'
    'src/model/Indented.h|  #  include "app/KController.h"|flagged'
    'src/store/Ui.h|#include "ui/list/ListWinController.h"|flagged'
    'src/app/Cli.cpp|#include "cli/CliApp.h"|flagged'
    'src/cli/Ui.cpp|#include "ui/support/WindowSkeleton.h"|flagged'
    'src/ui/Cli.cpp|#include "cli/CliApp.h"|flagged'
    'src/model/Relative.h|#include "../store/MonthFile.h"|flagged'
    'src/calc/Qt.h|#include <QString>|flagged'
    'src/app/QtModule.cpp|#include <QtCore/QObject>|flagged'
    'src/cli/Qt.cpp|#include <QCoreApplication>|flagged'
    'src/chart/Up.h|#include "store/MonthFile.h"|flagged'
    'src/chart/Qt.cpp|#include <QPainterPath>|flagged'
    'src/chart/Model.h|#include "model/DataList.h"|clean'
    'src/ui/Chart.cpp|#include "chart/PieChart.h"|clean'
    'src/calc/Own.cpp|#include "calc/AmountEvaluator.h"|clean'
    'src/app/Below.cpp|#include "store/MonthFile.h"|clean'
    'src/app/Lowest.h|#include "calc/AmountEvaluator.h"|clean'
    'src/cli/App.cpp|#include "app/KController.h"|clean'
    'src/ui/App.cpp|#include "app/KController.h"|clean'
    'src/ui/Qt.cpp|#include <QWidget>|clean'
    'src/model/Standard.h|#include <queue>|clean'
    'src/model/System.h|#include <sys/stat.h>|clean'
    'src/store/Library.h|#include <plist/plist.h>|clean'
    'src/model/Commented.h|// #include "ui/Window.h"|clean'
    'src/dbus/Ui.cpp|#include "ui/app/LedgoraApp.h"|flagged'
    'src/dbus/Cli.cpp|#include "cli/CliApp.h"|clean'
    'src/cli/Bus.cpp|#include "dbus/BusNames.h"|flagged'
    'src/app/QtBus.cpp|#include <QDBusConnection>|flagged'
    'src/dbus/App.cpp|#include "app/ScriptingModel.h"|clean'
    'src/dbus/Qt.cpp|#include <QDBusConnection>|clean'
    'src/ui/Bus.cpp|#include "dbus/ScriptingService.h"|clean'
)

for entry in "${cases[@]}"; do
    IFS='|' read -r file line _ <<<"$entry"
    mkdir -p "$tree/$(dirname "$file")"
    printf '#pragma once\n%s\n' "$line" >"$tree/$file"
done

output="$("$check" "$tree" 2>&1)"
status=$?
failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$entry"
    if grep -q "^$file:2: " <<<"$output"; then actual=flagged; else actual=clean; fi
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: $file with '$line' is $actual, expected $expected"
        failures=$((failures + 1))
    fi
done
if [ "$status" -ne 1 ]; then
    echo "FAIL: the check exited $status on planted violations, expected 1"
    failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
    echo "$output"
    exit 1
fi
echo "${#cases[@]} planted includes judged as expected"
