#pragma once
// The windows of invoicing and finance that this version does not have yet.

class QWidget;

// The older invoice-run window TFRechDruck that the start creates: no window,
// the start goes on without it.
QWidget *CreateRechDruckWindow();
