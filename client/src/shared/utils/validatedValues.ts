import type { FormInstance } from 'antd';

/**
 * The form's values once they pass its rules, or null when they do not: the fields already
 * show what is wrong, so the refusal is not a failure for the caller to handle.
 */
export async function validatedValues<T>(form: FormInstance<T>): Promise<T | null> {
  try {
    return await form.validateFields();
  } catch {
    return null;
  }
}
