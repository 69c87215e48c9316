// Everything of the framework that an application includes.
#pragma once

#include "platform/accelerators.h"
#include "platform/backend.h"
#include "platform/dc.h"
#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/message_queue.h"
#include "platform/scroll_bar.h"
#include "platform/system_metrics.h"
#include "platform/view.h"
#include "platform/win_app.h"
#include "platform/wnd.h"
