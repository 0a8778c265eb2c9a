// Talvira: an adaptive identification system with an adjustable model.
#include <QApplication>

#include "Fonts.h"
#include "ModelCommands.h"
#include "PlantCommand.h"
#include "RunCommand.h"
#include "TForm1.h"
#include "TForm10.h"
#include "TForm11.h"
#include "TForm12.h"
#include "TForm13.h"
#include "TForm14.h"
#include "TForm2.h"
#include "TForm3.h"
#include "TForm4.h"
#include "TForm5.h"
#include "TForm7.h"
#include "TForm8.h"
#include "TForm9.h"

using namespace talvira;

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Fonts::Install();

  // Zero at start, kept until the program ends.
  ExperimentState state;

  // Every window is created once, hidden, in this order, and lives until the end.
  TForm1 form1(state);
  TForm2 form2(&form1);
  TForm3 form3(&form1);
  TForm7 form7(&form1);
  TForm8 form8(&form1);
  TForm9 form9(&form1);
  TForm10 form10(&form1);
  TForm11 form11(&form1);
  TForm12 form12(&form1);
  TForm13 form13(&form1);
  TForm14 form14(&form1);
  TForm4 form4(&form1);
  TForm5 form5(&form1);

  PlantCommand plantCommand(state.setup, form2, form3, form7);
  ModelCommands modelCommands(state.setup, form8, form13, form9);
  form1.Attach(&plantCommand, &modelCommands, &form4, &form5);
  RunCommand runCommand(state, form10, form11, form12, form14);
  form1.SetRunCommand([&runCommand] { runCommand.Execute(); });

  form1.showMaximized();
  return application.exec();
}
