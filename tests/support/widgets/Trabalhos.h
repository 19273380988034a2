#pragma once

class QWidget;

namespace zep::test {

// Waits until no job runs on the window: each job's end is delivered at once, and a job its handler starts
// is waited for too. Blocks instead of polling, so no deadline is involved.
void terminaTrabalhos(QWidget& janela);

} // namespace zep::test
