#pragma once

#include "monitor/core/ParamEditor.h"
#include "support/monitor/RecordingHost.h"

namespace zq7::test {

// The main window's side of the parameter editor: StartParameterRefresh reaches the open editor.
class EditorHost : public RecordingHost {
public:
    void StartParameterRefresh() override {
        RecordingHost::StartParameterRefresh();
        if (editor) editor->tmrRefresh().Start();
    }
    ParamEditor* editor = nullptr;
};

}  // namespace zq7::test
