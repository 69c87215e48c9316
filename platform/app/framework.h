// Everything of the framework that an application includes.
#pragma once

#include "platform/core/accelerators.h"
#include "platform/core/backend.h"
#include "platform/core/dc.h"
#include "platform/app/doc_template.h"
#include "platform/app/document.h"
#include "platform/app/frame_wnd.h"
#include "platform/core/message_queue.h"
#include "platform/controls/scroll_bar.h"
#include "platform/core/system_metrics.h"
#include "platform/app/view.h"
#include "platform/app/win_app.h"
#include "platform/core/wnd.h"
