// Two empty polymorphic classes of the calendar module. Nothing creates them; the conversions
// are free functions and need no instance.
#pragma once

class CalendarShellA {
  public:
    virtual ~CalendarShellA() = default;
};

class CalendarShellB {
  public:
    virtual ~CalendarShellB() = default;
};
